// VideoFile: FFmpeg's H.264 and AAC encoders into an MP4 whose index comes first, so that a browser can start
// playing before the whole file has arrived.
#include "video/VideoFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
}

#include "export/SoundMix.h"
#include "files/WholeFile.h"

// One frame every 30 ms: 100 frames in 3 seconds.
static constexpr AVRational kFrameTime = {3, 100};
// The inverse of kFrameTime; the two must change together.
static constexpr AVRational kFrameRate = {100, 3};
// Half the size of the fastest settings for the same look of the pixel art (docs/clips.md has the
// figures): x264's veryfast preset at constant quality 26, with adaptive quantisation off, as it takes
// bits from the flat grass and sky to give them to busy parts and so smears the sharp edges on them.
static constexpr const char* kVideoPreset = "veryfast";
static constexpr const char* kVideoQuality = "26";  // x264's constant rate factor
static constexpr const char* kVideoTuning = "aq-mode=0:mbtree=0";
static constexpr int64_t kSoundBitRate = 96000;

static std::string reasonOf(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

VideoFile::~VideoFile() {
    close();
}

// Returns false in every case, so a caller can report and leave in one statement. A code of 0 or
// more adds no FFmpeg reason; an empty what leaves the reason standing alone after the path.
bool VideoFile::failed(int code, const std::string& what, std::string* error) const {
    const std::string reason = code < 0 ? reasonOf(code) : "";
    *error = "cannot write " + path_ + ": " + what + (!what.empty() && !reason.empty() ? ": " : "") + reason;
    return false;
}

// Call this first, then addFrame and addSound as material arrives, then finish. Output goes to a
// part file beside the target, so nothing appears under the real name before finish. After a
// failure, close or the destructor clears up what was opened.
bool VideoFile::open(const std::string& path, int width, int height, int scale, std::string* error) {
    av_log_set_level(AV_LOG_QUIET);
    path_ = path;
    scale_ = scale;
    struct stat status {};
    // Tested up front, so that the mistake shows before a whole video has been encoded.
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        *error = "cannot write " + path + ": it is a folder";
        return false;
    }
    // The process number keeps two programs writing the same target out of each other's part file.
    // As this name does not end in .mp4, the format is named outright below.
    partPath_ = path + ".part-" + std::to_string(getpid());
    int code = avformat_alloc_output_context2(&format_, nullptr, "mp4", partPath_.c_str());
    if (code < 0) {
        return failed(code, "no MP4 writer", error);
    }
    // Both streams must be in place before the header is written, as it describes them.
    if (!openVideo(width, height, error) || !openAudio(error)) {
        return false;
    }
    code = avio_open(&format_->pb, partPath_.c_str(), AVIO_FLAG_WRITE);
    if (code < 0) {
        return failed(code, "", error);
    }
    // From here on the part file is this object's to delete, which close does unless finish
    // succeeds.
    fileOpen_ = true;
    AVDictionary* options = nullptr;
    // Has the MP4 writer move the index to the front in a second pass, once the trailer is
    // written.
    av_dict_set(&options, "movflags", "+faststart", 0);
    code = avformat_write_header(format_, &options);
    av_dict_free(&options);
    packet_ = av_packet_alloc();
    return code >= 0 || failed(code, "the header", error);
}

bool VideoFile::openVideo(int width, int height, std::string* error) {
    const AVCodec* const codec = avcodec_find_encoder_by_name("libx264");
    if (codec == nullptr) {
        return failed(0, "this FFmpeg has no H.264 encoder", error);
    }
    video_ = avcodec_alloc_context3(codec);
    // The 4:2:0 format halves colour in both directions, so x264 refuses an odd width or height
    // after scaling.
    video_->width = width * scale_;
    video_->height = height * scale_;
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    video_->time_base = kFrameTime;
    video_->framerate = kFrameRate;
    // These two lines only label the stream for players and convert nothing, so the planes from
    // converter_ must already match them.
    video_->colorspace = AVCOL_SPC_SMPTE170M;
    video_->color_range = AVCOL_RANGE_MPEG;
    video_->thread_count = 0;
    // MP4 keeps the codec's headers once for the whole file. The flag must be set before the
    // encoder opens, as must the options below.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) {
        video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    av_opt_set(video_->priv_data, "preset", kVideoPreset, 0);
    av_opt_set(video_->priv_data, "crf", kVideoQuality, 0);
    av_opt_set(video_->priv_data, "x264-params", kVideoTuning, 0);
    int code = avcodec_open2(video_, codec, nullptr);
    if (code < 0) {
        return failed(code, "the H.264 encoder", error);
    }
    videoStream_ = avformat_new_stream(format_, nullptr);
    videoStream_->time_base = kFrameTime;
    videoStream_->avg_frame_rate = kFrameRate;
    // Copied after opening, because the encoder creates its headers then.
    avcodec_parameters_from_context(videoStream_->codecpar, video_);
    picture_ = av_frame_alloc();
    picture_->format = video_->pix_fmt;
    picture_->width = video_->width;
    picture_->height = video_->height;
    code = av_frame_get_buffer(picture_, 0);
    if (code < 0) {
        return failed(code, "a picture", error);
    }
    // The library's 16-bit pixels hold red in the high bits in a window, in the low bits with no system driver.
    converter_ = std::make_unique<ScaledYuv>(_rgb_r_shift_16 == 0);
    return true;
}

bool VideoFile::openAudio(std::string* error) {
    const AVCodec* const codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (codec == nullptr) {
        return failed(0, "this FFmpeg has no AAC encoder", error);
    }
    audio_ = avcodec_alloc_context3(codec);
    audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio_->sample_rate = kMixRate;
    av_channel_layout_default(&audio_->ch_layout, 1);
    audio_->bit_rate = kSoundBitRate;
    // One tick is one sample, so sound timestamps are plain sample counts.
    audio_->time_base = {1, kMixRate};
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) {
        audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    int code = avcodec_open2(audio_, codec, nullptr);
    if (code < 0) {
        return failed(code, "the AAC encoder", error);
    }
    audioStream_ = avformat_new_stream(format_, nullptr);
    audioStream_->time_base = audio_->time_base;
    avcodec_parameters_from_context(audioStream_->codecpar, audio_);
    sound_ = av_frame_alloc();
    sound_->format = audio_->sample_fmt;
    sound_->sample_rate = audio_->sample_rate;
    av_channel_layout_copy(&sound_->ch_layout, &audio_->ch_layout);
    // The encoder sets its frame size on opening, so the buffer can only be sized now.
    sound_->nb_samples = audio_->frame_size;
    code = av_frame_get_buffer(sound_, 0);
    return code >= 0 || failed(code, "a sound frame", error);
}

// Sends one frame and writes out whatever packets are ready, which may be none, as encoders hold
// frames back. A null frame tells the encoder that no more will come and drains it.
bool VideoFile::encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame, std::string* error) {
    int code = avcodec_send_frame(codec, frame);
    if (code < 0) {
        return failed(code, "the encoder", error);
    }
    while ((code = avcodec_receive_packet(codec, packet_)) >= 0) {
        // The header may have changed the stream's time base. In a stream counting thousandths of
        // a second, video time 2 (two frames of 3/100 s) becomes 60.
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // Takes over the packet's data and leaves packet_ blank for the next round; it also orders
        // picture and sound packets by time.
        code = av_interleaved_write_frame(format_, packet_);
        if (code < 0) {
            return failed(code, "", error);
        }
    }
    // EAGAIN means the encoder wants more input and EOF that it is drained; both are normal ends
    // of the loop.
    return code == AVERROR(EAGAIN) || code == AVERROR_EOF || failed(code, "the encoder", error);
}

bool VideoFile::addFrame(const BITMAP* frame, std::string* error) {
    // The encoder may still hold the last picture's buffer; this swaps in a new one if so, instead
    // of drawing over it.
    const int code = av_frame_make_writable(picture_);
    if (code < 0) {
        return failed(code, "a picture", error);
    }
    converter_->convert(frame, scale_,
                        YuvPlanes{{picture_->data[0], picture_->data[1], picture_->data[2]},
                                  {picture_->linesize[0], picture_->linesize[1], picture_->linesize[2]}});
    // Timestamps count frames of 3/100 s, so number 100 falls at 3 seconds.
    picture_->pts = framesWritten_++;
    return encode(video_, videoStream_, picture_, error);
}

// Needs at least this many samples pending, and no more than the encoder's frame size, which is
// what the buffer holds.
bool VideoFile::encodeSoundFrame(int samples, std::string* error) {
    const int code = av_frame_make_writable(sound_);
    if (code < 0) {
        return failed(code, "a sound frame", error);
    }
    sound_->nb_samples = samples;
    std::copy(pendingSound_.begin(), pendingSound_.begin() + samples, reinterpret_cast<float*>(sound_->data[0]));
    pendingSound_.erase(pendingSound_.begin(), pendingSound_.begin() + samples);
    sound_->pts = soundWritten_;
    soundWritten_ += samples;
    return encode(audio_, audioStream_, sound_, error);
}

// Takes blocks of whatever length and keeps the remainder. With a frame size of 1024, 2500 samples
// make two frames and 452 wait for the next call or finish.
bool VideoFile::addSound(const std::vector<float>& samples, std::string* error) {
    pendingSound_.insert(pendingSound_.end(), samples.begin(), samples.end());
    while (static_cast<int>(pendingSound_.size()) >= audio_->frame_size) {
        if (!encodeSoundFrame(audio_->frame_size, error)) {
            return false;
        }
    }
    return true;
}

bool VideoFile::finish(std::string* error) {
    if (!pendingSound_.empty()) {
        // An encoder that cannot take a short last frame gets it filled up with silence.
        if (!(audio_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)) {
            pendingSound_.resize(static_cast<size_t>(audio_->frame_size), 0.0f);
        }
        if (!encodeSoundFrame(static_cast<int>(pendingSound_.size()), error)) {
            return false;
        }
    }
    // Both encoders must be drained before the trailer, or the frames they still hold would be
    // missing.
    if (!encode(video_, videoStream_, nullptr, error) || !encode(audio_, audioStream_, nullptr, error)) {
        return false;
    }
    int code = av_write_trailer(format_);
    // Checks the file's own error as well, since a failed write may be recorded there without the
    // trailer call returning it.
    if (code < 0 || format_->pb->error < 0) {
        return failed(code < 0 ? code : format_->pb->error, "the index", error);
    }
    // Closing flushes the last bytes, so it must come before the file is put in place. It also
    // nulls pb, so close does not close it again.
    code = avio_closep(&format_->pb);
    if (code < 0) {
        return failed(code, "closing", error);
    }
    code = putWholeFile(partPath_, path_);
    if (code != 0) {
        // putWholeFile's code is turned into FFmpeg's negative form, which failed needs to look up
        // the reason.
        return failed(AVERROR(code), "putting it in place", error);
    }
    // Set last, so that a failure in an earlier step still has close remove the part file.
    finished_ = true;
    return true;
}

// Works from whatever state open or finish left, and can run twice: the free calls accept null,
// and the pointers are null afterwards.
void VideoFile::close() {
    if (format_ != nullptr && format_->pb != nullptr) {
        avio_closep(&format_->pb);
    }
    if (fileOpen_ && !finished_) {
        std::remove(partPath_.c_str());
    }
    fileOpen_ = false;
    av_packet_free(&packet_);
    av_frame_free(&picture_);
    av_frame_free(&sound_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    avformat_free_context(format_);
    // avformat_free_context, unlike the calls above it, does not clear the pointer.
    format_ = nullptr;
}
