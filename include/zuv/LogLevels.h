#pragma once
// The levels of the log, as the log callback (LogMessageFn), the setting Log.Level and the log
// pane's menu take them: a line shows when its level is at most the log's. In debug mode the log
// shows a line's level by these names.
#include <stdint.h>

#define ZUV_LOG_SEVERE 0
#define ZUV_LOG_WARNING 1
#define ZUV_LOG_GENERAL 2
#define ZUV_LOG_VERBOSE 3
#define ZUV_LOG_DEBUG 4

#ifdef __cplusplus
namespace zuv {

enum LogLevel : int32_t {
    LogSevere = ZUV_LOG_SEVERE,
    LogWarning = ZUV_LOG_WARNING,
    LogGeneral = ZUV_LOG_GENERAL,
    LogVerbose = ZUV_LOG_VERBOSE,
    LogDebug = ZUV_LOG_DEBUG,
};

} // namespace zuv
#endif
