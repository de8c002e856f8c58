/*
 * Builds the entries of the group bar's context menu and turns a chosen menu id back into its
 * command; both directions use IdOf, so an id is always the command's value plus one.
 */
#include "core/menus/GroupMenuModel.h"

namespace mivra {
namespace {

// Ids start at 1: a menu answers 0 for no choice.
unsigned IdOf(GroupCommand command) { return static_cast<unsigned>(command) + 1; }

MenuEntry Command(GroupCommand command, const wchar_t* caption, bool greyed = false) {
    return {MenuEntry::Kind::Command, caption, IdOf(command), false, greyed};
}

}  // namespace

// Rename is greyed unless the menu was opened on a tab; Delete is also greyed while only one group
// is left.
std::vector<MenuEntry> GroupMenuEntries(bool onTab, int tabCount) {
    return {Command(GroupCommand::New, L"新建分组(&A)"), Command(GroupCommand::Rename, L"重命名(&R)", !onTab),
            Command(GroupCommand::Delete, L"删除(&D)", !onTab || tabCount == 1),
            MenuEntry{MenuEntry::Kind::Separator}, Command(GroupCommand::DeleteAll, L"删除全部分组")};
}

std::optional<GroupCommand> GroupCommandOf(unsigned id) {
    // Ids outside New..DeleteAll, including 0 for no choice, give no command.
    if (id < IdOf(GroupCommand::New) || id > IdOf(GroupCommand::DeleteAll)) return std::nullopt;
    return static_cast<GroupCommand>(id - 1);
}

}  // namespace mivra
