#pragma once
// What the item editor tells its owner.

#include "core/data/Group.h"

namespace mivra::win {

class ItemEditorEvents {
public:
    // "确定": the owner takes the four texts (the count means nothing here).
    // False keeps the editor open, the texts as typed.
    virtual bool EditorConfirmed(const ItemRecord& texts) = 0;
    // The editor is done with (confirmed or cancelled) and hidden, kept for the next time.
    virtual void EditorClosed() = 0;

protected:
    ~ItemEditorEvents() = default;
};

}  // namespace mivra::win
