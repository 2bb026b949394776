#pragma once
// Why the advertising network could not do what it was asked, and how a shown video ended.

#include <string_view>

namespace wb {

enum class AdError {
    NotSupported,   // this device shows no advertisements
    NotInitialized, // asked before the network was initialised (or its initialisation failed)
    InvalidArgument,
    NotReady,       // nothing loaded for that placement
    AlreadyShowing, // a video holds the screen already
    Internal,
};

/// A shown video's end: watched to the end, skipped, or the network cannot say.
enum class AdCompletion { Skipped, Completed, Unknown };

constexpr std::string_view toString(AdError e) {
    switch (e) {
    case AdError::NotSupported:
        return "not supported";
    case AdError::NotInitialized:
        return "not initialised";
    case AdError::InvalidArgument:
        return "invalid argument";
    case AdError::NotReady:
        return "not ready";
    case AdError::AlreadyShowing:
        return "already showing";
    case AdError::Internal:
        return "internal error";
    }
    return "?";
}

constexpr std::string_view toString(AdCompletion c) {
    switch (c) {
    case AdCompletion::Skipped:
        return "skipped";
    case AdCompletion::Completed:
        return "completed";
    case AdCompletion::Unknown:
        return "unknown";
    }
    return "?";
}

} // namespace wb
