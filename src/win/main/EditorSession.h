#pragma once
// The item editor as the panel uses it: one editor, made at its first use
// and kept hidden between uses; the item it holds, by its serial, found
// again after every question (the list may move meanwhile); and what its
// confirmation does to the groups. One editor at a time: one that holds
// typed changes is given up only when the user agrees.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "core/data/Group.h"
#include "core/items/ItemEditorRules.h"
#include "win/base/Window.h"
#include "win/editor/ItemEditorEvents.h"
#include "win/main/PanelHost.h"

namespace mivra::win {

class ItemEditor;

// What the session needs of the panel.
class EditorSessionOwner {
public:
    // The group shown, where a new item goes; nullptr when none.
    virtual Group* CurrentGroup() = 0;
    virtual int CurrentTab() const = 0;
    // An item of group `group` (1-based) was edited or added: shown and saved.
    virtual void EditorChangedGroup(size_t group) = 0;
    // While the editor is open the panel stays shown.
    virtual void EditorOpen(bool open) = 0;
    // The window the editor belongs to.
    virtual HWND EditorOwnerWindow() = 0;

protected:
    ~EditorSessionOwner() = default;
};

class EditorSession final : private ItemEditorEvents {
public:
    EditorSession(HINSTANCE instance, PanelHost& host, EditorSessionOwner& owner);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // The editor for item `item`, or for a new one added to the group shown.
    void Open(std::optional<ItemPlace> item);
    // The open editor; nullptr when none is.
    ItemEditor* Editor();
    // The message loop's look at a message first (the editor's keys).
    bool PreviewMessage(const MSG& msg);

private:
    bool EditorConfirmed(const ItemRecord& texts) override;
    void EditorClosed() override;

    HINSTANCE instance_;
    PanelHost& host_;
    EditorSessionOwner& owner_;
    WindowPtr<ItemEditor> editor_;  // made at its first use, hidden while closed
    ItemSerial editing_;            // the item the editor holds; 0 for a new one
    std::uint64_t serials_ = 0;     // the last serial given to an item
};

}  // namespace mivra::win
