// VideoFile: an MP4 file of H.264 pictures and AAC sound, written beside its path and renamed there when whole.
#ifndef KICKABOUT_EXPORT_VIDEOFILE_H
#define KICKABOUT_EXPORT_VIDEOFILE_H

#include <allegro.h>

#include <memory>
#include <string>
#include <vector>

#include "export/ScaledYuv.h"

// What a clip's file name ends in: the one format written.
inline constexpr char kVideoFileEnding[] = ".mp4";
// Whether `path` ends in kVideoFileEnding, in capitals or not.
bool hasVideoFileEnding(const std::string& path);

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;

class VideoFile {
public:
    VideoFile() = default;
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;
    // An unfinished file is removed: nothing is left at the path or beside it.
    ~VideoFile();

    // Starts a file of `width` x `height` frames shown `scale` times larger, one every 30 ms, with
    // one sound track at kMixRate. `error` names the file and the cause.
    bool open(const std::string& path, int width, int height, int scale, std::string* error);
    // The next frame: a 16-bit picture of the size given to open.
    bool addFrame(const BITMAP* frame, std::string* error);
    // The next stretch of the sound track, samples from -1 to 1.
    bool addSound(const std::vector<float>& samples, std::string* error);
    // Writes what the encoders still hold and the index, flushes the file to the disk and renames
    // it to the path.
    bool finish(std::string* error);

private:
    bool openVideo(int width, int height, std::string* error);
    bool openAudio(std::string* error);
    bool encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame, std::string* error);
    bool encodeSoundFrame(int samples, std::string* error);
    bool failed(int code, const std::string& what, std::string* error) const;
    void close();

    std::string path_;
    std::string partPath_;
    int scale_ = 1;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* sound_ = nullptr;
    AVPacket* packet_ = nullptr;
    std::unique_ptr<ScaledYuv> converter_;
    std::vector<float> pendingSound_;
    long long framesWritten_ = 0;
    long long soundWritten_ = 0;
    bool fileOpen_ = false;
    bool finished_ = false;
};

#endif
