// VideoFile: the video module's writer, an MP4 file through FFmpeg's encoders.
#ifndef KICKABOUT_VIDEO_VIDEOFILE_H
#define KICKABOUT_VIDEO_VIDEOFILE_H

#include <allegro.h>

#include <memory>
#include <string>
#include <vector>

#include "export/ScaledYuv.h"
#include "export/VideoWriter.h"

// Keeps an FFmpeg output context, a video and an audio codec context with their streams, two
// frames and a packet between calls to the VideoWriter interface. Pictures come in as Allegro
// bitmaps and sound as float samples, and each overridden call answers with a bool and takes a
// string for the error. FFmpeg's types are only forward-declared and held by pointer, so the
// module's factory can include this header without FFmpeg's own.
struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;

class VideoFile : public VideoWriter {
public:
    VideoFile() = default;
    // A copy would hold the same raw FFmpeg pointers; declaring these also leaves the class
    // without a move.
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;
    ~VideoFile() override;

    bool open(const std::string& path, int width, int height, int scale, std::string* error) override;
    bool addFrame(const BITMAP* frame, std::string* error) override;
    bool addSound(const std::vector<float>& samples, std::string* error) override;
    bool finish(std::string* error) override;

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
