#include "sim/request_framer.h"

#include "link/function_codes.h"

namespace dun7::sim {

namespace {

// No request the programmer can build is longer; a longer run without a CRC match is noise.
constexpr std::size_t kLongestRequest = 4 + 256;

}  // namespace

std::size_t fixedRequestLength(std::uint8_t function) {
    switch (function) {
        case kFnIdentify:
        case kFnReadImage:
        case kFnConfirmWrite:
            return 4;
        case kFnWriteImage:
            return kImageSize + 4;
        case kFnClockBroadcast:
            return 9;
        default:
            return 0;
    }
}

std::vector<Frame> RequestFramer::feed(const std::uint8_t* bytes, std::size_t count) {
    std::vector<Frame> frames;
    for (std::size_t i = 0; i < count; ++i) {
        // The line went on without the silence that would have ended the request.
        for (const Frame& cut : ended_) discarded_.insert(discarded_.end(), cut.begin(), cut.end());
        ended_.clear();
        pending_.push_back(bytes[i]);
        extract(end_ == FrameEnd::OnSilence ? ended_ : frames);
    }
    return frames;
}

std::vector<Frame> RequestFramer::lineSilent() {
    discard(pending_.size());
    std::vector<Frame> ended;
    ended.swap(ended_);
    return ended;
}

std::vector<std::uint8_t> RequestFramer::takeDiscarded() {
    std::vector<std::uint8_t> taken;
    taken.swap(discarded_);
    return taken;
}

void RequestFramer::extract(std::vector<Frame>& frames) {
    while (pending_.size() >= 2) {
        const std::uint8_t function = pending_[1];
        if (const std::size_t length = fixedRequestLength(function)) {
            if (pending_.size() < length) return;
            if (hasValidCrc(pending_.data(), length)) {
                emit(0, length, frames);
            } else {
                discard(1);
            }
            continue;
        }
        if (!isAllowedFunction(function) || pending_.size() > kLongestRequest) {
            discard(1);
            continue;
        }
        if (hasValidCrc(pending_.data(), pending_.size())) {
            emit(0, pending_.size(), frames);
            return;
        }
        // What looked like the start of a frame may have been noise in front of a request of
        // fixed length that ends right here.
        for (std::size_t start = 1; start + 4 <= pending_.size(); ++start) {
            const std::size_t length = fixedRequestLength(pending_[start + 1]);
            if (length == pending_.size() - start && hasValidCrc(pending_.data() + start, length)) {
                emit(start, length, frames);
                return;
            }
        }
        return;
    }
}

void RequestFramer::emit(std::size_t start, std::size_t length, std::vector<Frame>& frames) {
    discard(start);
    frames.emplace_back(pending_.begin(), pending_.begin() + length);
    pending_.erase(pending_.begin(), pending_.begin() + length);
}

void RequestFramer::discard(std::size_t count) {
    discarded_.insert(discarded_.end(), pending_.begin(), pending_.begin() + count);
    pending_.erase(pending_.begin(), pending_.begin() + count);
}

}  // namespace dun7::sim
