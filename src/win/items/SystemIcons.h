#pragma once
// Item icons straight from the shell's system image lists. An item keeps only
// an index into those lists: no icon handle per item, so ten thousand items
// cost no more GDI or USER objects than ten. Indexes are looked up lazily,
// when an item is first drawn, and remembered by icon path. A path whose
// look-up may wait (a share, a mapped or removable drive) is looked up on a
// thread of its own, and the answer comes later as a message.

#include <windows.h>
#include <commctrl.h>
#include <commoncontrols.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "win/base/ComPtr.h"
#include "win/items/IconAtlas.h"
#include "win/items/IconLookUps.h"
#include "win/items/ItemIcons.h"
#include "win/items/PathProbe.h"

namespace mivra::win {

class SystemIcons final : public ItemIcons {
public:
    // `programFile` marks the system-function items; `programFilesDir` is
    // where the browser of web items is looked for; `probe` is what the
    // file system is asked through.
    SystemIcons(std::wstring programFile, std::wstring programFilesDir,
                std::shared_ptr<PathProbe> probe = std::make_shared<SystemPathProbe>());
    ~SystemIcons();

    // The system-image-list index for an item's resolved icon path and its
    // argument, or kNoIcon (no icon path, or nothing there), or kAwaited
    // when looking may wait: then `reply` is told the index later.
    int IndexFor(const std::wstring& resolvedIconPath, const std::wstring& argument, IconReply reply = {});
    // Look-ups on their thread not yet answered.
    bool LookingUp() const { return lookUps_ && lookUps_->Busy(); }

    void ForgetMissing() override;
    // Nothing for kNoIcon or kAwaited.
    void Draw(int index, IconSize size, HDC dc, int x, int y) override;

private:
    int WebIndex();
    HIMAGELIST List(IconSize size);
    // What the look-up thread found, into the caches.
    void TakeAnswers();

    std::wstring programFile_;
    std::wstring programFilesDir_;
    std::shared_ptr<PathProbe> probe_;
    std::unique_ptr<IconLookUps> lookUps_;  // made at the first look-up that may wait
    std::unordered_map<std::wstring, int> byPath_;
    std::unordered_set<std::wstring> missing_;  // looked up and not there
    std::unordered_map<std::wstring, int> byType_;  // extension -> index, for plain documents
    int webIndex_ = -2;  // not looked up yet
    ComPtr<IImageList> lists_[3];
    IconAtlas atlases_[3] = {IconAtlas(48), IconAtlas(32), IconAtlas(16)};
};

}  // namespace mivra::win
