#pragma once
// A file system whose remote drives the test chooses: paths under the
// folders it names count as remote, and looking at one waits while the test
// keeps the gate shut. Looks at remote paths are recorded with the thread
// that made them. Everything else is the system's.

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "win/base/Unique.h"
#include "win/items/PathProbe.h"

namespace mivra::test {

class FakePathProbe final : public win::PathProbe {
public:
    // Paths under `folder` count as remote from now on.
    void AddRemote(const std::wstring& folder);
    // Looks at remote paths wait until Open (none waits on the thread that
    // made the probe: it would wait for itself).
    void Shut() { ResetEvent(gate_.get()); }
    void Open() { SetEvent(gate_.get()); }
    // The threads that looked at `path`, in order.
    std::vector<DWORD> LookersAt(const std::wstring& path) const;
    // The thread that made the probe: the test's, the windows'.
    const DWORD windowThread = GetCurrentThreadId();

    bool MayWait(const std::wstring& path) override;
    DWORD Attributes(const std::wstring& path) override;

private:
    bool IsRemote(const std::wstring& path) const;  // with the lock held

    mutable std::mutex mutex_;
    std::vector<std::wstring> remote_;
    std::vector<std::pair<std::wstring, DWORD>> looks_;
    win::UniqueHandle gate_{CreateEventW(nullptr, TRUE, TRUE, nullptr)};
    win::SystemPathProbe system_;
};

}  // namespace mivra::test
