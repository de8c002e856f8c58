#pragma once
// What the icon look-up asks the file system, behind a seam: whether
// looking at a path may wait on a network or a device, and what is there.
// The user-interface thread asks the first question only; a path for which
// the answer is yes is looked at on a thread of its own (IconLookUps).

#include <windows.h>

#include <string>

namespace mivra::win {

class PathProbe {
public:
    virtual ~PathProbe() = default;
    // Whether looking at `path` may wait: a share, or a drive that is mapped
    // from the network, unknown, not there, or of removable media (which
    // may have to spin up, or ask for a disc).
    virtual bool MayWait(const std::wstring& path) = 0;
    // The attributes of what is at `path`; INVALID_FILE_ATTRIBUTES for nothing.
    virtual DWORD Attributes(const std::wstring& path) = 0;
};

// The system's answers. The first question is answered from the path's
// text and the drive's kind, which the system knows without touching the
// drive or the network.
class SystemPathProbe : public PathProbe {
public:
    bool MayWait(const std::wstring& path) override;
    DWORD Attributes(const std::wstring& path) override { return GetFileAttributesW(path.c_str()); }
};

}  // namespace mivra::win
