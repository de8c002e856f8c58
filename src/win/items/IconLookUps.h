#pragma once
// Icon look-ups that may wait on a network or a device, done on a thread of
// their own so that the user-interface thread never waits on them. The
// thread touches no window: it posts each answer to the window that asked,
// which checks that it still wants it, and keeps the answers for the cache
// of the user-interface thread to take.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mivra::win {

// The message an answer comes in: the reply's tag in wParam, the icon's
// index in lParam. Registered, so that no other window of this process
// that happens to get the handle of a window gone meanwhile takes it for
// one of its own.
UINT IconFoundMessage();

// Where the answer to a look-up goes. The tag is the asker's: by the time
// the answer comes, the window may show something else, and drops answers
// whose tag it no longer waits for.
struct IconReply {
    HWND window = nullptr;
    WPARAM tag = 0;
};

class IconLookUps {
public:
    struct Found {
        int index;  // what the asker is told
        bool there;  // false: nothing is at the path
    };
    // What a path's icon is. It runs on the look-up thread.
    using LookUp = std::function<Found(const std::wstring& path)>;
    struct Answer {
        std::wstring path;
        Found found;
    };

    explicit IconLookUps(LookUp lookUp);
    // Does not wait for a look-up under way (a share that does not answer):
    // the thread ends on its own once it returns, and tells no one.
    ~IconLookUps();
    IconLookUps(const IconLookUps&) = delete;
    IconLookUps& operator=(const IconLookUps&) = delete;

    // Looks `path` up on the thread and tells `reply` (nobody when its
    // window is null). A path asked again before its answer is looked up once.
    void Ask(const std::wstring& path, IconReply reply);
    // The answers found since the last call.
    std::vector<Answer> TakeAnswers();
    // Some path is asked and not yet answered.
    bool Busy() const;

private:
    struct Shared;
    static void Run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
};

}  // namespace mivra::win
