// VideoModule: the entry the game looks up when it loads the video module.
#include "video/VideoFile.h"

extern "C" __attribute__((visibility("default"))) VideoWriter* kickabout_new_video_writer() {
    return new VideoFile();
}
