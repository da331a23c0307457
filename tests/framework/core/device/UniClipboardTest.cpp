#include <gtest/gtest.h>

#include "framework/core/base/UIServices.h"
#include "framework/core/device/UniClipboard.h"
#include "support/LogCapture.h"

using testsupport::LogCapture;

using namespace vantor;

class UniClipboardTest : public ::testing::Test {
protected:
    void TearDown() override {
        UniClipboard::SetBoard(nullptr);
        ClipboardBuffer::Reset();
        UIServices::Reset();
    }
};

TEST_F(UniClipboardTest, TheGameBoardShowsTheCopiedMessageAndKeepsTheText) {
    std::vector<std::string> toasts;
    UIServices::SetFloatMessage([&](const std::string& t) { toasts.push_back(t); });
    UniClipboard::SetText("player-42");
    EXPECT_EQ(toasts, (std::vector<std::string>{"已复制"}));
    EXPECT_EQ(UniClipboard::GetText(), "player-42");
    EXPECT_NE(dynamic_cast<AndroidClipBoard*>(&UniClipboard::board()), nullptr);
}

TEST_F(UniClipboardTest, AWindowClipboardTakesOverWhatWasCopiedBefore) {
    std::string system;
    UniClipboard::SetText("early");
    ClipboardBuffer::Install([&](const std::string& t) { system = t; }, [&] { return system; });
    EXPECT_EQ(system, "early");
    UniClipboard::SetText("late");
    EXPECT_EQ(system, "late");
    system = "typed elsewhere";
    EXPECT_EQ(UniClipboard::GetText(), "typed elsewhere");
}

TEST_F(UniClipboardTest, TheEditorBoardLogsInsteadOfShowingAMessage) {
    testsupport::LogCapture log;
    int toasts = 0;
    UIServices::SetFloatMessage([&](const std::string&) { ++toasts; });
    UniClipboard::SetBoard(std::make_unique<EditorClipBoard>());
    UniClipboard::SetText("abc");
    EXPECT_EQ(log.countContaining("Copied: abc"), 1u);
    EXPECT_EQ(toasts, 0);
    EXPECT_EQ(UniClipboard::GetText(), "abc");
}
