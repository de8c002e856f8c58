// The item editor opened from the panel's menus: what it fills, the rules of
// its target box, its keys, and what its confirmation does to the groups.

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "GroupMakers.h"
#include "core/items/ItemEditorRules.h"
#include "support/PanelFixture.h"
#include "support/RemoteFolder.h"
#include "support/WindowPixels.h"
#include "win/base/System.h"
#include "win/editor/ItemEditor.h"
#include "win/items/SystemIcons.h"

namespace mivra::test {
namespace {

using win::EditorControl;
using win::ItemEditor;

// Helpers that reach the editor through the panel and drive its controls with window messages, so
// no real keyboard or mouse input is needed.
class ItemEditorTest : public PanelTest {
protected:
    // Records a failure when the panel has no editor open, so call it only after a command has
    // opened one.
    ItemEditor& Editor() {
        ItemEditor* editor = panel->Editor();
        EXPECT_TRUE(editor);
        return *editor;
    }
    // Reads at most 511 characters of the control's text into a fixed buffer.
    std::wstring Text(EditorControl control) {
        wchar_t text[512] = L"";
        GetWindowTextW(Editor().Control(control), text, 512);
        return text;
    }
    // Replaces the box's text as typing or pasting does.
    void Type(EditorControl control, const wchar_t* text) {
        HWND box = Editor().Control(control);
        // Selecting all first makes the replacement take the whole text; TRUE in EM_REPLACESEL
        // lets the change be undone, as typed text can be.
        SendMessageW(box, EM_SETSEL, 0, -1);
        SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    }
    // BM_CLICK acts as a click on the button, so the editor gets the same command a mouse click
    // would send.
    void Press(EditorControl control) { SendMessageW(Editor().Control(control), BM_CLICK, 0, 0); }
    // A key as the message loop hands it over, the focus in `control`.
    bool Key(EditorControl control, WPARAM key) {
        // Built as the loop would see it and given to PreviewMessage, whose true result means the
        // panel took the key itself, as the tests expect for Enter, Escape and Tab.
        const MSG msg{Editor().Control(control), WM_KEYDOWN, key, 0, 0, {}};
        return panel->PreviewMessage(msg);
    }
    bool Closed() {
        // Pending messages run first, because closing may only finish once the loop has run.
        Pump();
        return panel->Editor() == nullptr;
    }
    // An item whose icon path is its target, with no arguments and a count given as text, 0 unless
    // told otherwise.
    static ItemRecord Item(const wchar_t* title, const wchar_t* path, const wchar_t* count = L"0") {
        return {title, path, path, L"", count};
    }
};

// RunItemCommand counts groups and items from 1: (1, 2) opens the item at index 1 of the first
// group, the one given an icon path and arguments.
TEST_F(ItemEditorTest, EditsItsItemWhereverItWentAndKeepsThePanelMeanwhile) {
    // The two identical b items let the test tell whether the confirmed edit lands on the item
    // opened or on its twin.
    Start({Group{L"A", {Item(L"a", L"C:\\a.exe"), Item(L"b", L"C:\\b.exe", L"5"), Item(L"b", L"C:\\b.exe", L"5")}},
           Group{L"B", {}}});
    // Set after Start so the item carries an icon path and arguments the editor must fill.
    host.groups[0].Items()[1].icoPath = L"C:\\b.ico";
    host.groups[0].Items()[1].argument = L"-x";
    panel->RunItemCommand(ItemCommand::Edit, 1, 2);
    ASSERT_TRUE(panel->Editor());
    EXPECT_TRUE(IsWindowVisible(Editor().hwnd()));
    EXPECT_EQ(Text(EditorControl::Title), L"b");
    EXPECT_EQ(Text(EditorControl::Path), L"C:\\b.exe");
    EXPECT_EQ(Text(EditorControl::IcoPath), L"C:\\b.ico") << "filled after the target, which resets it";
    EXPECT_EQ(Text(EditorControl::Argument), L"-x");
    RECT client{};
    GetClientRect(Editor().hwnd(), &client);
    // The client area has exactly the fixed size the editor declares.
    EXPECT_EQ(client.right, ItemEditor::kClientWidth);
    EXPECT_EQ(client.bottom, ItemEditor::kClientHeight);

    // Meanwhile the item moves up (the first item deleted) and then to group B.
    panel->RunItemCommand(ItemCommand::Delete, 1, 1);
    // The command one past MoveTo is made by arithmetic on its value; the assertion below shows it
    // put the item in the second group.
    panel->RunItemCommand(static_cast<ItemCommand>(static_cast<unsigned>(ItemCommand::MoveTo) + 1), 1, 1);
    ASSERT_EQ(host.groups[1].Items().size(), 1u);
    // A request to hide is held off while the editor is open.
    panel->HidePanel(HideMode::OnRequest);
    EXPECT_TRUE(IsWindowVisible(panel->hwnd())) << "the panel stays while the editor is open";

    Type(EditorControl::Title, L"renamed");
    // The save count before confirming, to show that confirming writes the groups exactly once.
    const int saves = host.saves;
    EXPECT_TRUE(Key(EditorControl::Argument, VK_RETURN)) << "Enter confirms, also in a multi-line box";
    // Now the only item of group B, it takes only the new title and keeps its target, icon path,
    // arguments and count of 5.
    EXPECT_EQ(host.groups[1].Items()[0], (ItemRecord{L"renamed", L"C:\\b.exe", L"C:\\b.ico", L"-x", L"5"}));
    // The twin that stayed in group A, now its first item after the delete, keeps its old title.
    EXPECT_EQ(host.groups[0].Items()[0].title, L"b") << "never its twin";
    EXPECT_EQ(host.saves, saves + 1);
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(panel->AutoHideLocked()) << "the user's own lock is untouched";
    panel->HidePanel(HideMode::OnRequest);
    EXPECT_FALSE(IsWindowVisible(panel->hwnd())) << "closed, it no longer keeps the panel";
}

// Items 2 and 3 are both blank, so after item 2 is deleted item 3 moves into its place and looks
// identical; the editor must not take it for the one it was opened on.
TEST_F(ItemEditorTest, AnItemDeletedMeanwhileIsToldAndNothingElseChanges) {
    Start({Group{L"A", {Item(L"a", L"C:\\a.exe"), Item(L"", L""), Item(L"", L"")}}});
    panel->RunItemCommand(ItemCommand::Edit, 1, 2);
    panel->RunItemCommand(ItemCommand::Delete, 1, 2);
    Type(EditorControl::Title, L"filled");
    const auto before = host.groups[0].Items();
    // IDNO is what the fake host answers to the question asked; with it the groups stay as they
    // were and the editor stays open.
    host.answer = IDNO;
    Press(EditorControl::Ok);
    EXPECT_EQ(host.groups[0].Items(), before) << "the twin blank that took its place is another item";
    // host.messages collects what the panel showed the user; the last one must carry the phrase
    // checked below.
    ASSERT_FALSE(host.messages.empty());
    EXPECT_NE(host.messages.back().find(L"已不存在"), std::wstring::npos);
    ASSERT_TRUE(panel->Editor()) << "kept open with what was typed";
    EXPECT_EQ(Text(EditorControl::Title), L"filled");

    // Answering yes adds the typed item at the end, after the blank twin.
    host.answer = IDYES;
    Press(EditorControl::Ok);
    ASSERT_EQ(host.groups[0].Items().size(), 3u) << "added as a new item when the user says so";
    EXPECT_EQ(host.groups[0].Items()[1].title, L"");
    EXPECT_EQ(host.groups[0].Items()[2].title, L"filled");
    EXPECT_TRUE(Closed());
}

TEST_F(ItemEditorTest, TheTargetSetsTheConvertButtonTheArgumentsAndTheIconPath) {
    Start({Group{L"A", {}}});
    // A new item from the main menu starts with an empty target, so the convert button starts
    // disabled with its to-portable caption.
    panel->RunMainCommand(MainCommand::CustomItem);
    ASSERT_TRUE(panel->Editor());
    const auto convert = [&] {
        return std::make_pair(Text(EditorControl::Convert), IsWindowEnabled(Editor().Control(EditorControl::Convert)) != 0);
    };
    EXPECT_EQ(convert(), std::make_pair(std::wstring(kToPortableCaption), false)) << "an empty target";

    // A target under the program's folder can be made relative, so the button becomes enabled, and
    // the icon path takes the same text.
    Type(EditorControl::Path, L"C:\\Mivra\\x\\run.exe");  // the fake program lives in C:\Mivra
    EXPECT_EQ(convert(), std::make_pair(std::wstring(kToPortableCaption), true));
    EXPECT_EQ(Text(EditorControl::IcoPath), L"C:\\Mivra\\x\\run.exe") << "the icon path follows the target";
    // Converting puts %rp% in place of the program's folder and flips the caption; converting
    // again gives back the absolute path.
    Press(EditorControl::Convert);
    EXPECT_EQ(Text(EditorControl::Path), L"%rp%\\x\\run.exe");
    EXPECT_EQ(convert(), std::make_pair(std::wstring(kToAbsoluteCaption), true));
    Press(EditorControl::Convert);
    EXPECT_EQ(Text(EditorControl::Path), L"C:\\Mivra\\x\\run.exe");

    // The fake file dialog returns this path when the icon is browsed for.
    host.shell.chosenFiles = {L"D:\\icons\\own.ico"};
    Press(EditorControl::BrowseIcon);
    EXPECT_EQ(Text(EditorControl::IcoPath), L"D:\\icons\\own.ico");
    Press(EditorControl::BrowseTarget);  // cancelled
    EXPECT_EQ(Text(EditorControl::Path), L"C:\\Mivra\\x\\run.exe");
    // The default icon sets the icon path back to the target, dropping the chosen icon file.
    Press(EditorControl::DefaultIcon);
    EXPECT_EQ(Text(EditorControl::IcoPath), L"C:\\Mivra\\x\\run.exe");

    // For a web address and for a network path the argument box is disabled, yet the text already
    // in it is kept, not cleared.
    for (const wchar_t* network : {L"https://example.com/", L"\\\\server\\share\\a.exe"}) {
        Type(EditorControl::Argument, L"kept");
        Type(EditorControl::Path, network);
        EXPECT_FALSE(IsWindowEnabled(Editor().Control(EditorControl::Argument))) << network;
        EXPECT_EQ(Text(EditorControl::Argument), L"kept");
    }
    // A target on another drive than the program's cannot be made relative, so convert is
    // disabled, while the argument box is enabled again.
    Type(EditorControl::Path, L"D:\\other.exe");
    EXPECT_TRUE(IsWindowEnabled(Editor().Control(EditorControl::Argument)));
    EXPECT_EQ(convert(), std::make_pair(std::wstring(kToPortableCaption), false)) << "another drive";
}

TEST_F(ItemEditorTest, ANewItemTakesAWebAddressFromTheClipboardAndIsAddedAtTheEnd) {
    Start({Group{L"A", {Item(L"a", L"C:\\a.exe")}}, Group{L"B", {Item(L"b", L"C:\\b.exe")}}});
    // SelTab counts from 1 as well: the second group is current, so the new item goes there.
    panel->SelTab(2);
    // Clipboard text that is not a web address leaves the new item's target empty.
    host.shell.clipboard = L"not an address";
    panel->RunMainCommand(MainCommand::CustomItem);
    EXPECT_EQ(Text(EditorControl::Path), L"");
    EXPECT_EQ(GetFocus(), Editor().Control(EditorControl::Title));
    EXPECT_TRUE(Key(EditorControl::Title, VK_ESCAPE));
    EXPECT_TRUE(Closed());
    EXPECT_EQ(host.groups[1].Items().size(), 1u) << "Escape changes nothing";

    // An address in capitals is still taken, and kept as it is, in the target and later in the
    // icon path.
    host.shell.clipboard = L"HTTPS://EXAMPLE.COM/A";
    panel->RunMainCommand(MainCommand::CustomItem);
    EXPECT_EQ(Text(EditorControl::Path), L"HTTPS://EXAMPLE.COM/A");
    EXPECT_TRUE(Key(EditorControl::Title, VK_TAB));
    EXPECT_EQ(GetFocus(), Editor().Control(EditorControl::Path)) << "Tab goes from the title to the target";
    // The panel is brought to the front and then the editor again; the box focused before the
    // switch, the target after Tab, must get the focus back.
    Pump();  // the editor settles on the screen first
    SetForegroundWindow(panel->hwnd());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == panel->hwnd(); }));
    SetForegroundWindow(Editor().hwnd());
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == Editor().Control(EditorControl::Path); }))
        << "switched back to, the editor gives the focus back to the box that had it";
    Type(EditorControl::Title, L"site");
    Press(EditorControl::Ok);
    // Confirming adds the item at the end of the current group, with the address as icon path and
    // a count of 0.
    ASSERT_EQ(host.groups[1].Items().size(), 2u);
    EXPECT_EQ(host.groups[1].Items()[1],
              (ItemRecord{L"site", L"HTTPS://EXAMPLE.COM/A", L"HTTPS://EXAMPLE.COM/A", L"", L"0"}));
    EXPECT_TRUE(Closed());
}

TEST_F(ItemEditorTest, TextsTheFileCannotCarryAreRefusedAndTypedChangesAreNotDroppedUnasked) {
    Start({Group{L"A", {Item(L"a", L"C:\\a.exe"), Item(L"b", L"C:\\b.exe")}}});
    panel->RunItemCommand(ItemCommand::Edit, 1, 1);
    // Argument text with quotes and a comma; confirming it must be refused, the item's empty
    // arguments staying as they are.
    Type(EditorControl::Argument, L"--name=\"x\",y");
    Press(EditorControl::Ok);
    EXPECT_EQ(host.groups[0].Items()[0].argument, L"");
    ASSERT_FALSE(host.messages.empty());
    EXPECT_NE(host.messages.back().find(L"“参数”"), std::wstring::npos);
    ASSERT_TRUE(panel->Editor()) << "still open to mend the text";

    HWND first = Editor().hwnd();
    // Opening another item while typed changes are pending asks first; IDNO keeps the same editor
    // window with the typed text.
    host.answer = IDNO;
    panel->RunItemCommand(ItemCommand::Edit, 1, 2);
    EXPECT_EQ(panel->Editor()->hwnd(), first) << "the typed changes are kept";
    EXPECT_EQ(Text(EditorControl::Argument), L"--name=\"x\",y");
    // IDYES drops the pending changes and loads item 2.
    host.answer = IDYES;
    panel->RunItemCommand(ItemCommand::Edit, 1, 2);
    EXPECT_EQ(Text(EditorControl::Title), L"b") << "dropped when the user agrees";
    // Nothing has been typed since item 2 was loaded, so opening item 1 shows no question and the
    // message count stays the same.
    const size_t questions = host.messages.size();
    panel->RunItemCommand(ItemCommand::Edit, 1, 1);
    EXPECT_EQ(host.messages.size(), questions) << "nothing typed: nothing to ask";
    EXPECT_EQ(Text(EditorControl::Title), L"a");
}

// Typing in the target looks the preview's icon up once the typing pauses,
// not at every key; the preview shows the icon of an existing file only.
TEST_F(ItemEditorTest, ThePreviewLooksTheIconUpOnceTypingPauses) {
    // With realIcons set, a preview of an existing system program is expected to find a real icon.
    host.realIcons = true;
    Start({Group{L"A", {}}});
    panel->RunMainCommand(MainCommand::CustomItem);
    const std::wstring notepad = win::SystemDirectory() + L"\\notepad.exe";
    // Cleared after opening, so only look-ups caused by the typing are counted.
    host.iconsAsked.clear();
    // One WM_CHAR per character, as keystrokes arrive, rather than a single replacement of the
    // whole text.
    for (const wchar_t key : notepad) SendMessageW(Editor().Control(EditorControl::Path), WM_CHAR, key, 0);
    ASSERT_EQ(Text(EditorControl::Path), notepad);
    EXPECT_TRUE(host.iconsAsked.empty()) << "nothing looked up while the keys come";
    // The look-up happens only once messages are pumped after the last key, and exactly once for
    // the whole typing.
    ASSERT_TRUE(PumpUntil([&] { return !host.iconsAsked.empty(); }));
    EXPECT_EQ(host.iconsAsked, std::vector<std::wstring>{notepad}) << "one look-up for the whole typing";
    EXPECT_NE(Editor().PreviewIcon(), win::SystemIcons::kNoIcon);

    // A path to no file makes the preview fall back to kNoIcon.
    Type(EditorControl::Path, L"C:\\no\\such\\file.exe");
    EXPECT_TRUE(PumpUntil([&] { return Editor().PreviewIcon() == win::SystemIcons::kNoIcon; }));
}

// A target where looking may wait (a folder the fake file system calls
// remote, its looks held until the test lets them go) is looked at away
// from the editor's thread: the editor answers meanwhile, and its preview
// follows when the answer comes, unless it holds another item by then.
TEST_F(ItemEditorTest, ARemoteTargetsPreviewComesWithoutHoldingTheEditor) {
    // The probe treats this folder as remote, and while it is shut every look at a path in it
    // waits until Open.
    const RemoteFolder share(*host.probe);
    const std::wstring remote = share.Program(L"a.exe"), chosen = share / L"folder";
    std::filesystem::create_directory(chosen);
    const std::wstring local = win::SystemDirectory() + L"\\notepad.exe";
    host.realIcons = true;
    host.probe->Shut();
    Start({Group{L"A", {Item(L"remote", remote.c_str()), Item(L"local", local.c_str())}}});

    panel->RunItemCommand(ItemCommand::Edit, 1, 1);
    // Right after opening, the look at the remote target is still held, so no icon is shown yet.
    EXPECT_EQ(Editor().PreviewIcon(), win::SystemIcons::kNoIcon) << "nothing to show yet";
    // Typing works while the look is held, showing that the editor's thread is not waiting on it.
    Type(EditorControl::Title, L"typed meanwhile");
    EXPECT_EQ(Text(EditorControl::Title), L"typed meanwhile");
    // Waits until some thread is looking at the remote target before the looks are let go.
    ASSERT_TRUE(PumpUntil([&] { return !host.probe->LookersAt(remote).empty(); }));
    host.probe->Open();
    ASSERT_TRUE(PumpUntil([&] { return Editor().PreviewIcon() != win::SystemIcons::kNoIcon; }));
    // The icon shown is the one the host's icon list gives for that target with an empty icon
    // path.
    EXPECT_EQ(Editor().PreviewIcon(), host.icons.IndexFor(remote, L""));
    // Every thread that looked at the remote target is compared with the editor's window thread.
    for (DWORD thread : host.probe->LookersAt(remote))
        EXPECT_NE(thread, host.probe->windowThread) << "the editor's thread looked at the remote target";

    // A folder chosen there, then another item opened before the answer
    // comes: the answer is not the new item's.
    host.probe->Shut();
    // Browsing for the target returns the folder, whose look also waits on the shut probe.
    host.shell.chosenFiles = {chosen};
    Press(EditorControl::BrowseTarget);
    ASSERT_TRUE(PumpUntil([&] { return !host.probe->LookersAt(chosen).empty(); }));
    // Escape closes the editor while the look at the folder is still held.
    EXPECT_TRUE(Key(EditorControl::Title, VK_ESCAPE));
    ASSERT_TRUE(Closed());
    // Item 2 is the local notepad, so its icon is there at once.
    panel->RunItemCommand(ItemCommand::Edit, 1, 2);
    const int shown = Editor().PreviewIcon();
    ASSERT_NE(shown, win::SystemIcons::kNoIcon);
    host.probe->Open();
    // After the looks are let go, waits until the host has no icon look-up left, then pumps so any
    // late answer is delivered.
    ASSERT_TRUE(PumpUntil([&] { return !host.icons.LookingUp(); }));
    Pump();
    // The folder's icon differs from the one shown, so a late answer wrongly applied to this item
    // would be noticed below.
    ASSERT_NE(host.icons.IndexFor(chosen, L""), shown) << "a folder's icon is not a program's";
    EXPECT_EQ(Editor().PreviewIcon(), shown);
}

// The editor is kept once made: opened again it holds only what it was
// opened for, and appears whole at once, its boxes and buttons included.
TEST_F(ItemEditorTest, OpenedAgainItHoldsOnlyTheNewItemAndAppearsWhole) {
    // Item 1 fills every box; item 3 has a target of more than 300 characters and 400 characters
    // of arguments, long enough for scroll bars.
    ItemRecord local = Item(L"a", L"C:\\a.exe");
    local.icoPath = L"C:\\a.ico";
    local.argument = L"-x";
    const std::wstring longTarget = L"C:\\" + std::wstring(300, L'x') + L".exe";
    ItemRecord longer = Item(L"long", longTarget.c_str());
    longer.argument = std::wstring(400, L'y');
    Start({Group{L"A", {local, Item(L"web", L"http://example.com/"), longer}}});
    panel->RunItemCommand(ItemCommand::Edit, 1, 1);
    EXPECT_TRUE(Key(EditorControl::Title, VK_ESCAPE));
    ASSERT_TRUE(Closed());

    // A new item next: every box must be empty, with nothing carried over from item 1.
    panel->RunMainCommand(MainCommand::CustomItem);
    for (EditorControl box : {EditorControl::Title, EditorControl::Path, EditorControl::IcoPath, EditorControl::Argument})
        EXPECT_EQ(Text(box), L"") << "nothing left of the item edited before: box " << static_cast<int>(box);
    EXPECT_TRUE(IsWindowEnabled(Editor().Control(EditorControl::Argument)));
    // Typing and then clearing leaves undo history in the argument box, which the next opening
    // must not keep.
    Type(EditorControl::Argument, L"typed");
    Type(EditorControl::Argument, L"");
    EXPECT_TRUE(Key(EditorControl::Title, VK_ESCAPE));
    ASSERT_TRUE(Closed());

    // Each control as it appeared, frame and scroll bar included, is what it
    // paints when asked to paint itself again.
    const auto expectAppearedWhole = [&](const char* opened) {
        HWND editor = Editor().hwnd();
        // GetUpdateRect returns false when no part of the window is still invalid.
        EXPECT_FALSE(GetUpdateRect(editor, nullptr, FALSE)) << opened;
        const auto shownShadow = [editor] {
            // Shadow windows are top-level windows of the MivraShadow class; the editor's is the
            // one it owns.
            for (HWND w = FindWindowExW(nullptr, nullptr, L"MivraShadow", nullptr); w;
                 w = FindWindowExW(nullptr, w, L"MivraShadow", nullptr))
                if (GetWindow(w, GW_OWNER) == editor && IsWindowVisible(w)) return true;
            return false;
        };
        EXPECT_TRUE(PumpUntil(shownShadow)) << opened << ": its shadow comes";
        std::vector<HWND> controls;
        for (HWND child = GetWindow(editor, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE)) << opened << ": a control waits to be painted";
            if (child != GetFocus()) controls.push_back(child);  // the focused one blinks its caret
        }
        std::vector<std::vector<COLORREF>> appeared;
        for (HWND control : controls) appeared.push_back(PixelsOf(control));
        // Invalidates the frames and all children, erases and repaints at once, so the second
        // capture is a fresh paint.
        RedrawWindow(editor, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        for (size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ(appeared[i], PixelsOf(controls[i]))
                << opened << ": control " << GetDlgCtrlID(controls[i]) << " appeared otherwise";
    };
    panel->RunItemCommand(ItemCommand::Edit, 1, 2);
    EXPECT_EQ(Text(EditorControl::Title), L"web");
    // EM_CANUNDO being false shows the undo history of the earlier typing was dropped.
    EXPECT_FALSE(SendMessageW(Editor().Control(EditorControl::Argument), EM_CANUNDO, 0, 0))
        << "nothing typed for another item can be undone into its empty arguments";
    // For a web address the icon path is the address itself and the argument box is disabled.
    EXPECT_EQ(Text(EditorControl::IcoPath), L"http://example.com/");
    EXPECT_FALSE(IsWindowEnabled(Editor().Control(EditorControl::Argument)));
    expectAppearedWhole("for a web address");

    // Scroll bars seen before in another state are not shown as they were.
    EXPECT_TRUE(Key(EditorControl::Title, VK_ESCAPE));
    ASSERT_TRUE(Closed());
    // Item 3's long texts bring scroll bars the web item did not have; they must look as they do
    // when freshly painted.
    panel->RunItemCommand(ItemCommand::Edit, 1, 3);
    EXPECT_TRUE(IsWindowEnabled(Editor().Control(EditorControl::Argument)));
    expectAppearedWhole("for a long target");
}

}  // namespace
}  // namespace mivra::test
