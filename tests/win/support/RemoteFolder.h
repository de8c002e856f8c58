#pragma once
// A scratch folder that a FakePathProbe calls remote: looking at what is in
// it may wait, and does, while the probe's gate is shut.

#include <filesystem>
#include <string>

#include "FakePathProbe.h"
#include "support/TestSupport.h"

namespace mivra::test {

class RemoteFolder {
public:
    explicit RemoteFolder(FakePathProbe& probe) { probe.AddRemote(scratch_.path().wstring() + L"\\"); }

    // The path of `name` in the folder, whether or not it is there.
    std::wstring operator/(std::wstring_view name) const { return (scratch_ / name).wstring(); }
    // A program with an icon of its own, put there as `name`.
    std::wstring Program(std::wstring_view name) const {
        std::filesystem::copy_file(MivraExe(), scratch_ / name);
        return *this / name;
    }

private:
    ScratchDir scratch_{L"mivra-share"};
};

}  // namespace mivra::test
