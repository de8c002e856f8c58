/*
 * Reports paths under the chosen folders as remote, and lets all other paths fall through to the
 * system probe. The folder list and the record of looks share one mutex. Each look at a remote
 * path is recorded, and the thread then waits on the gate unless it is the window thread.
 */
#include "FakePathProbe.h"

#include "core/text/Strings.h"

namespace mivra::test {

void FakePathProbe::AddRemote(const std::wstring& folder) {
    std::lock_guard lock(mutex_);
    remote_.push_back(folder);
}

std::vector<DWORD> FakePathProbe::LookersAt(const std::wstring& path) const {
    std::lock_guard lock(mutex_);
    std::vector<DWORD> threads;
    for (const auto& [looked, thread] : looks_)
        if (looked == path) threads.push_back(thread);
    return threads;
}

bool FakePathProbe::IsRemote(const std::wstring& path) const {
    // This is a case-blind prefix match, and the caller holds the lock.
    for (const std::wstring& folder : remote_)
        if (StartsWithNoCase(path, folder)) return true;
    return false;
}

bool FakePathProbe::MayWait(const std::wstring& path) {
    {
        std::lock_guard lock(mutex_);
        // A remote path answers yes without asking the system, and the lock is dropped before the
        // system is asked.
        if (IsRemote(path)) return true;
    }
    return system_.MayWait(path);
}

DWORD FakePathProbe::Attributes(const std::wstring& path) {
    bool remote = false;
    {
        std::lock_guard lock(mutex_);
        remote = IsRemote(path);
        // The look is recorded before any wait, so a test can see a thread that is held at the
        // shut gate.
        if (remote) looks_.emplace_back(path, GetCurrentThreadId());
    }
    // A minute at most: a test that fails does not hang the run.
    if (remote && GetCurrentThreadId() != windowThread) WaitForSingleObject(gate_.get(), 60000);
    // After the gate opens, or the minute runs out, the real attributes are returned.
    return system_.Attributes(path);
}

}  // namespace mivra::test
