// Questions while messages keep arriving: each box belongs to the window that
// asks, and nothing the user does meanwhile pulls the ground from under it.
// The host's question runs the competing command before it answers, as a
// click elsewhere would while the box is up.

#include <gtest/gtest.h>
#include <windows.h>

#include "GroupMakers.h"
#include "core/menus/MainMenuModel.h"
#include "support/PanelFixture.h"
#include "support/TestSupport.h"
#include "win/base/Files.h"
#include "win/base/WinCodePage.h"
#include "win/editor/ItemEditor.h"
#include "win/main/Questions.h"

namespace mivra::test {
namespace {

using win::EditorControl;

// Tests that a question box is owned by the window that asks, keeps that window disabled, stands
// above it even when it is topmost, and that commands arriving while the box is up are refused or
// applied to the item or group originally asked about. The first test lets a thread timer watch
// the real box from inside its modal loop, record what it sees into globals, and press OK. The
// fixture tests go through a host whose duringQuestion runs before the answer is given. The host's
// answers or answer supply that reply, while messages and askedBy record each question and its
// owner.
ItemRecord Item(const wchar_t* title) {
    const std::wstring path = std::wstring(L"C:\\") + title + L".exe";
    return {title, path, path, L"", L"0"};
}

// Collects titles in item order, so one vector comparison checks a group's whole content and
// order.
std::vector<std::wstring> Titles(const Group& group) {
    std::vector<std::wstring> titles;
    for (const ItemRecord& item : group.Items()) titles.push_back(item.title);
    return titles;
}

// What a box shows while it is up, seen from a timer of the thread that runs it.
struct SeenBox {
    // Filled only once a visible dialog of this thread is found; until then box stays null and the
    // test fails at its ASSERT.
    HWND box = nullptr;
    bool ownerDisabled = false;
    bool topmost = false;
    bool refused = false;
};
// A timer callback receives no user pointer, so these globals carry the test's objects into it and
// must be set before SetTimer.
SeenBox* seen = nullptr;
HWND seenOwner = nullptr;
win::Questions* seenQuestions = nullptr;

// Fires every 20 ms from whatever message loop runs on this thread, here the box's own, and
// returns quietly until the box exists.
void CALLBACK LookAtTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            // Skips windows that are not of the dialog class or not yet visible; returning FALSE
            // stops the enumeration at the first match.
            if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    // Killed before anything else so the checks and the IDOK below happen exactly once.
    KillTimer(nullptr, timer);
    seen->box = box;
    // Both conditions must hold: a disabled owner alone could be disabled for some other reason
    // than this box.
    seen->ownerDisabled = !IsWindowEnabled(seenOwner) && GetWindow(box, GW_OWNER) == seenOwner;
    seen->topmost = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    // Asked while the box is still up, so it must report that the command is refused.
    seen->refused = seenQuestions->RefuseWhileOpen();
    // Ends the box as if OK were clicked, which lets Ask return IDOK to the test.
    SendMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(Questions, TheBoxBelongsToItsAskerAndStandsAboveItEvenWhenTopmost) {
    win::UniqueWindow owner(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"asker", WS_POPUP | WS_VISIBLE, 200, 200,
                                            200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(owner);
    win::Questions questions;
    SeenBox box;
    seen = &box;
    seenOwner = owner.get();
    seenQuestions = &questions;
    // A thread timer with no window; its WM_TIMER is dispatched by the modal loop Ask enters.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &LookAtTheBox);
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(questions.Ask(owner.get(), L"确定？", MB_OKCANCEL | MB_ICONINFORMATION), IDOK);
    ASSERT_TRUE(box.box) << "the box was never seen";
    EXPECT_TRUE(box.ownerDisabled) << "the asker waits behind its box";
    EXPECT_TRUE(box.topmost) << "a topmost asker's box would open behind it";
    EXPECT_TRUE(box.refused) << "a command is refused while the box is up";
    EXPECT_FALSE(questions.Open());
    EXPECT_FALSE(questions.RefuseWhileOpen()) << "and taken again once it is answered";
    EXPECT_TRUE(IsWindowEnabled(owner.get()));
}

class QuestionsTest : public PanelTest {
protected:
    win::ItemEditor& Editor() {
        win::ItemEditor* editor = panel->Editor();
        EXPECT_TRUE(editor);
        return *editor;
    }
    // Selecting everything first makes the replacement overwrite the field, as typing over it
    // would.
    void Type(EditorControl control, const wchar_t* text) {
        HWND box = Editor().Control(control);
        SendMessageW(box, EM_SETSEL, 0, -1);
        SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    }
    std::wstring Text(EditorControl control) {
        wchar_t text[512] = L"";
        GetWindowTextW(Editor().Control(control), text, 512);
        return text;
    }
    void Press(EditorControl control) { SendMessageW(Editor().Control(control), BM_CLICK, 0, 0); }
};

TEST_F(QuestionsTest, TheEditorFindsItsItemAgainAfterAskingToDropTypedChanges) {
    Start({Group{L"A", {Item(L"a"), Item(L"b"), Item(L"c")}}});
    // Indices are 1-based. Items a, b, c are in group 1, the editor is opened on c, and typing
    // makes the next edit ask to drop the change.
    panel->RunItemCommand(ItemCommand::Edit, 1, 3);
    Type(EditorControl::Title, L"typed");
    const HWND editor = Editor().hwnd();
    // While "drop what was typed?" is up, the first item goes, and the
    // editor's own item is asked for again.
    host.duringQuestion = [&] {
        panel->RunItemCommand(ItemCommand::Delete, 1, 1);
        panel->RunItemCommand(ItemCommand::Edit, 1, 1);
    };
    host.answers = {IDYES};
    // Asking for b (item 2) shows the question. Meanwhile, deleting a moves b to position 1, and
    // the nested edit is refused. After yes, the editor shows b, and renaming it gives {B, c}.
    panel->RunItemCommand(ItemCommand::Edit, 1, 2);
    ASSERT_EQ(host.messages.size(), 1u) << "the edit asked for meanwhile was refused, not asked again";
    EXPECT_EQ(host.askedBy[0], editor) << "the editor's question is its own";
    EXPECT_EQ(Text(EditorControl::Title), L"b") << "the item asked for, where it went";
    Type(EditorControl::Title, L"B");
    Press(EditorControl::Ok);
    EXPECT_EQ(Titles(host.groups[0]), (std::vector<std::wstring>{L"B", L"c"}));
}

TEST_F(QuestionsTest, TheEditorsOkIsTakenOnceThroughItsOwnQuestion) {
    Start({Group{L"A", {Item(L"a"), Item(L"b")}}});
    panel->RunItemCommand(ItemCommand::Edit, 1, 2);
    // The edited item b is deleted under the open editor, so OK must ask whether to add it as a
    // new item.
    panel->RunItemCommand(ItemCommand::Delete, 1, 2);
    Type(EditorControl::Title, L"again");
    const HWND editor = Editor().hwnd();
    // "Add it as a new item?" is up, and OK is pressed once more.
    host.duringQuestion = [&] { Press(EditorControl::Ok); };
    host.answer = IDYES;
    Press(EditorControl::Ok);
    EXPECT_EQ(Titles(host.groups[0]), (std::vector<std::wstring>{L"a", L"again"})) << "added once";
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.askedBy[0], editor) << "the editor's question is its own";
    EXPECT_FALSE(panel->Editor()) << "closed by the one confirmation";
}

TEST_F(QuestionsTest, DeleteAllEmptiesOnlyOnOkAndOnlyTheGroupAskedAbout) {
    Start({Group{L"A", {Item(L"a1"), Item(L"a2")}}, Group{L"B", {Item(L"b1")}}});
    // A box that failed, or went with its owner, answers 0: that is no yes.
    host.answer = 0;
    const int saves = host.saves;
    panel->RunItemCommand(ItemCommand::DeleteAll, 1, 1);
    EXPECT_EQ(host.groups[0].Items().size(), 2u);
    EXPECT_EQ(host.saves, saves);

    // While the question is up the groups change places.
    host.answer = IDOK;
    // The groups swap to B, A, so DeleteAll must empty A at its new place 2 rather than B at place
    // 1.
    host.duringQuestion = [&] { panel->MoveTab(2, 1); };
    panel->RunItemCommand(ItemCommand::DeleteAll, 1, 1);
    ASSERT_EQ(host.groups.size(), 2u);
    EXPECT_EQ(host.groups[0].title, L"B");
    EXPECT_EQ(Titles(host.groups[0]), (std::vector<std::wstring>{L"b1"}));
    EXPECT_TRUE(host.groups[1].Items().empty()) << "group A, where it went";
}

TEST_F(QuestionsTest, DeletingAGroupDeletesTheOneAskedAbout) {
    Start({Group{L"A", {Item(L"a1")}}, Group{L"B", {Item(L"b1")}}, Group{L"C", {}}});
    panel->SelTab(1);
    // Moving A from place 1 to place 3 gives B, C, A, and only A may be deleted.
    host.duringQuestion = [&] { panel->MoveTab(1, 3); };
    panel->DeleteGroup();
    ASSERT_EQ(host.groups.size(), 2u);
    EXPECT_EQ(host.groups[0].title, L"B");
    EXPECT_EQ(host.groups[1].title, L"C");
}

class ToolQuestionsTest : public QuestionsTest {
protected:
    void SetUp() override {
        // Putting the program file in the scratch folder makes the memo save Memo.txt there, where
        // the last check reads it.
        host.programFile = (dir / L"Mivra.exe").wstring();
        Start({Group{L"A"}});
    }
    ScratchDir dir{L"mivra-tool-questions"};
};

TEST_F(ToolQuestionsTest, TheMemoOutlivesItsOwnQuestionWhateverIsChosenMeanwhile) {
    panel->RunMainCommand(MainCommand::OpenMemo);
    win::TextToolWindow* memo = panel->PanelTools().OpenText();
    ASSERT_TRUE(memo);
    const HWND window = memo->hwnd();
    // The code page cannot hold it: closing asks first.
    SetWindowTextW(memo->TextBox(), L"note \U0001F600");
    // Every way out, chosen again during the question, must neither close the memo nor raise a
    // second question.
    host.duringQuestion = [&] {
        panel->RunMainCommand(MainCommand::OpenMemo);
        panel->RunMainCommand(MainCommand::HostsEditor);
        panel->RunMainCommand(MainCommand::Exit);
        SendMessageW(panel->hwnd(), WM_CLOSE, 0, 0);
        EXPECT_EQ(panel->PanelTools().OpenText(), memo) << "still there while its question is up";
    };
    host.answers = {IDOK};
    panel->RunMainCommand(MainCommand::Exit);
    ASSERT_EQ(host.messages.size(), 1u) << "one question, nothing asked again meanwhile";
    EXPECT_EQ(host.askedBy[0], window) << "the memo's question is its own";
    EXPECT_EQ(host.shutDowns, 1) << "the exit chosen before the question, once";
    EXPECT_FALSE(panel->PanelTools().OpenWindow());
    // The saved file holds the system code page's conversion of the text.
    EXPECT_EQ(ReadBytes(dir / L"Memo.txt"), win::SystemCodePage().ToAnsi(L"note \U0001F600"));
}

}  // namespace
}  // namespace mivra::test
