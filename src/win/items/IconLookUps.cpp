#include "win/items/IconLookUps.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "win/base/ComPtr.h"

namespace mivra::win {

UINT IconFoundMessage() {
    static const UINT message = RegisterWindowMessageW(L"MivraIconFound");
    return message;
}

// What the thread and its owner share; the thread holds it too, so that it
// outlives an owner that did not wait for it.
struct IconLookUps::Shared {
    explicit Shared(LookUp lookUp) : lookUp(std::move(lookUp)) {}

    const LookUp lookUp;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::wstring> queue;  // in the order asked
    std::unordered_map<std::wstring, std::vector<IconReply>> asked;  // queued or under way, and who waits
    std::vector<Answer> answers;
    bool underWay = false;
    bool stopping = false;
    std::thread thread;
};

IconLookUps::IconLookUps(LookUp lookUp) : shared_(std::make_shared<Shared>(std::move(lookUp))) {}

IconLookUps::~IconLookUps() {
    bool underWay = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->queue.clear();
        shared_->asked.clear();
        underWay = shared_->underWay;
    }
    shared_->wake.notify_all();
    if (!shared_->thread.joinable()) return;
    if (underWay)
        shared_->thread.detach();
    else
        shared_->thread.join();
}

void IconLookUps::Ask(const std::wstring& path, IconReply reply) {
    {
        std::lock_guard lock(shared_->mutex);
        auto [waiting, added] = shared_->asked.try_emplace(path);
        if (reply.window) waiting->second.push_back(reply);
        if (added) shared_->queue.push_back(path);
        // Made at the first look-up that needs it: most programs never do.
        if (!shared_->thread.joinable()) shared_->thread = std::thread(&IconLookUps::Run, shared_);
    }
    shared_->wake.notify_one();
}

std::vector<IconLookUps::Answer> IconLookUps::TakeAnswers() {
    std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->answers, {});
}

bool IconLookUps::Busy() const {
    std::lock_guard lock(shared_->mutex);
    return !shared_->asked.empty();
}

void IconLookUps::Run(std::shared_ptr<Shared> shared) {
    // The shell's look-ups want COM on the thread that makes them.
    EnsureComOnThisThread();
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
        if (shared->stopping) return;
        const std::wstring path = std::move(shared->queue.front());
        shared->queue.pop_front();
        shared->underWay = true;
        lock.unlock();
        const Found found = shared->lookUp(path);
        lock.lock();
        shared->underWay = false;
        if (shared->stopping) return;
        shared->answers.push_back({path, found});
        // Told while still counted as asked: whoever sees the look-ups done
        // finds the answer already in its queue.
        for (const IconReply& reply : shared->asked[path])
            PostMessageW(reply.window, IconFoundMessage(), reply.tag, static_cast<LPARAM>(found.index));
        shared->asked.erase(path);
    }
}

}  // namespace mivra::win
