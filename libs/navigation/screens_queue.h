#pragma once
#include <deque>
#include <string>
#include <utility>

#include "libs/navigation/invalid_operation_error.h"

namespace quillfern::navigation {

class QueueScreen;

struct ScreensQueueItem {
    std::string Key;  // a fresh GUID; nothing reads it
    QueueScreen* Screen = nullptr;
};

// Screens shown one after the other in arrival order; the head is the one on display.
class ScreensQueue {
public:
    void Enqueue(ScreensQueueItem item) { _queue.push_back(std::move(item)); }
    ScreensQueueItem Dequeue() {
        if (_queue.empty()) throw InvalidOperationError("Queue empty.");
        ScreensQueueItem head = std::move(_queue.front());
        _queue.pop_front();
        return head;
    }
    QueueScreen* Peek() const { return _queue.empty() ? nullptr : _queue.front().Screen; }
    std::size_t Count() const { return _queue.size(); }
    bool Empty() const { return _queue.empty(); }
    // Head first.
    const std::deque<ScreensQueueItem>& Items() const { return _queue; }

private:
    std::deque<ScreensQueueItem> _queue;
};

}  // namespace quillfern::navigation
