// VideoWriter: what a clip is written through, and the video module that holds the encoders, loaded the first time a clip is made.
#ifndef KICKABOUT_EXPORT_VIDEOWRITER_H
#define KICKABOUT_EXPORT_VIDEOWRITER_H

#include <allegro.h>

#include <memory>
#include <string>
#include <vector>

// An MP4 file of H.264 pictures and AAC sound, written beside its path and renamed there when whole;
// an unfinished file is removed when the writer goes.
class VideoWriter {
public:
    virtual ~VideoWriter() = default;

    // Starts a file of `width` x `height` frames shown `scale` times larger, one every 30 ms, with
    // one sound track at kMixRate. `error` names the file and the cause.
    virtual bool open(const std::string& path, int width, int height, int scale, std::string* error) = 0;
    // The next frame: a 16-bit picture of the size given to open.
    virtual bool addFrame(const BITMAP* frame, std::string* error) = 0;
    // The next stretch of the sound track, samples from -1 to 1.
    virtual bool addSound(const std::vector<float>& samples, std::string* error) = 0;
    // Writes what the encoders still hold and the index, flushes the file to the disk and renames it
    // to the path.
    virtual bool finish(std::string* error) = 0;
};

// What a clip's file name ends in: the one format written.
inline constexpr char kVideoFileEnding[] = ".mp4";
// Whether `path` ends in kVideoFileEnding, in capitals or not.
bool hasVideoFileEnding(const std::string& path);

// The video module: FFmpeg and the many libraries it brings are loaded only by a game that makes a
// clip. It is found beside the running program (in the build folder), else in the installed library
// folder.
inline constexpr const char* kVideoModuleFile = "kickabout-video.so";
// What the module exports: a new writer, owned by the caller.
inline constexpr const char* kVideoModuleEntry = "kickabout_new_video_writer";
using NewVideoWriter = VideoWriter* (*)();

// A writer from the video module, loaded on the first call and kept; null with `error` saying why
// when the module cannot be loaded.
std::unique_ptr<VideoWriter> newVideoWriter(std::string* error);

#endif
