/*
 * Stands in for the program around a panel by recording what the panel asks of it. Questions are
 * answered from a queue, then from a fixed answer. Starts, additions and icon look-ups are written
 * to lists the test reads. The shell's files live in memory, so a shortcut saved here then exists
 * for Exists.
 */
#include "FakePanelHost.h"

#include <algorithm>
#include <utility>

#include "core/paths/PortablePath.h"

namespace mivra::test {

// The message, owner and style lists grow together, so index i of each describes the same
// question.
int FakePanelHost::Answer(HWND owner, std::wstring_view text, UINT style) {
    messages.emplace_back(text);
    askedBy.push_back(owner);
    styles.push_back(style);
    // std::exchange empties duringQuestion before it runs, so a question asked from inside it does
    // not run it again.
    if (duringQuestion) std::exchange(duringQuestion, nullptr)();
    // Queued answers go first, oldest first, and each is used once; for example, with answers
    // {IDNO} and answer IDOK, the replies are IDNO, then IDOK from then on.
    if (answers.empty()) return answer;
    const int next = answers.front();
    answers.erase(answers.begin());
    return next;
}

bool FakePanelHost::RunItem(ItemRecord& item, ShowMode show, std::wstring_view verb) {
    // A refused start records nothing and leaves the count as it was.
    if (item.path.empty() || startsFail) return false;
    started.push_back(item.title);
    startedAs.push_back(std::wstring(verb) + L" " + std::to_wstring(static_cast<int>(show)));
    // The count is kept as decimal text, so "4" becomes "5".
    item.count = std::to_wstring(std::stoi(item.count) + 1);
    return true;
}

bool FakePanelHost::AddItem(std::vector<ItemRecord>& items, std::wstring_view title, std::wstring_view path,
                            std::wstring_view icoPath, std::wstring_view argument, std::wstring_view count) {
    addedPaths.emplace_back(path);
    items.push_back({std::wstring(title), std::wstring(path), std::wstring(icoPath), std::wstring(argument),
                     std::wstring(count)});
    return true;
}

std::wstring FakePanelHost::Shell::Resolve(std::wstring_view stored) {
    // The program's folder is C:\Mivra, and no environment variable is set.
    return ResolvePath(stored, L"C:\\Mivra", [](std::wstring_view) { return std::optional<std::wstring>(); });
}

bool FakePanelHost::Shell::Exists(const std::wstring& path) {
    return std::find(files.begin(), files.end(), path) != files.end();
}

bool FakePanelHost::Shell::SaveShortcut(const std::wstring& file, const std::wstring& target,
                                        std::wstring_view arguments, const std::wstring& icon) {
    if (!saves) return false;
    shortcuts.push_back({file, target, std::wstring(arguments), icon});
    // The new file is added to the known files, so Exists finds it afterwards.
    files.push_back(file);
    return true;
}

int FakePanelHost::IconIndexOf(const ItemRecord& item, win::IconReply reply) {
    iconsAsked.push_back(item.icoPath);
    // The path is recorded even when no real look-up is made.
    return realIcons ? icons.IndexFor(item.icoPath, item.argument, reply) : win::SystemIcons::kNoIcon;
}

}  // namespace mivra::test
