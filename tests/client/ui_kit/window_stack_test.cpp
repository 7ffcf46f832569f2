/*
 * Checks how WindowStack decides which windows are visible and which one is on top. Windows are
 * added by name first, then opened, raised, minimized or closed, and find gives the state the
 * tests read back. The stacking order comes from a counter that belongs to the class and not to
 * one stack.
 */
#include "client/ui_kit/window_stack.h"

#include <gtest/gtest.h>

namespace client {
namespace {

class WindowStackTest : public ::testing::Test {
 protected:
  // Each test gets a fresh stack, but the counter would carry over from earlier tests in the same
  // process, and the test that expects 100 would then depend on the run order.
  void SetUp() override { WindowStack::reset_counter(); }
  WindowStack stack;
};

TEST_F(WindowStackTest, OneMainMenuWindowAtATime) {
  stack.add("Character", true);
  stack.add("Skills", true);
  stack.add("ChatWindow");
  stack.add("Trade");
  stack.open("ChatWindow");
  stack.open("Trade");
  stack.open("Character");
  stack.open("Skills");
  EXPECT_FALSE(stack.find("Character")->visible);
  EXPECT_TRUE(stack.find("Skills")->visible);
  // Windows outside the group stay open.
  EXPECT_TRUE(stack.find("Trade")->visible);
  EXPECT_TRUE(stack.find("ChatWindow")->visible);
  // Opening any window, menu or not, closes the open menu.
  stack.open("Trade");
  EXPECT_FALSE(stack.find("Skills")->visible);
  EXPECT_TRUE(stack.find("Trade")->visible);
}

// The press puts A above C, which was opened last, so the closing order is A, C, B. With nothing
// left open, cancel returns an empty name.
TEST_F(WindowStackTest, CancelClosesExactlyOneTheTopmost) {
  stack.add("A");
  stack.add("B");
  stack.add("C");
  stack.open("B");
  stack.open("A");
  stack.open("C");
  stack.bring_to_front("A");  // a press on A
  EXPECT_EQ(stack.cancel(), "A");
  EXPECT_TRUE(stack.find("B")->visible);
  EXPECT_TRUE(stack.find("C")->visible);
  EXPECT_EQ(stack.cancel(), "C");
  EXPECT_EQ(stack.cancel(), "B");
  EXPECT_EQ(stack.cancel(), "");
}

TEST_F(WindowStackTest, AnyModalOpenIgnoresTheChatAndMinimisedWindows) {
  stack.add("ChatWindow");
  stack.add("Bag");
  stack.open("ChatWindow");
  EXPECT_FALSE(stack.any_modal_open());
  EXPECT_FALSE(stack.window_open());
  stack.open("Bag");
  EXPECT_TRUE(stack.any_modal_open());
  stack.set_minimized("Bag", true);
  EXPECT_FALSE(stack.any_modal_open());
  // Neither check counts the chat, which is still open when the last line expects false.
  EXPECT_TRUE(stack.window_open());  // the layer test counts minimised windows
  stack.close("Bag");
  EXPECT_FALSE(stack.window_open());
}

TEST_F(WindowStackTest, StackingCounterStartsAt100AndRises) {
  EXPECT_EQ(WindowStack::current_order(), 100);
  stack.add("A");
  stack.add("B");
  EXPECT_EQ(stack.find("A")->order, 101);
  stack.bring_to_front("A");
  EXPECT_GT(stack.find("A")->order, stack.find("B")->order);
}

// The second argument of open marks a touch sheet. Pinned was opened without it, so opening the
// sheets leaves it visible.
TEST_F(WindowStackTest, ATouchSheetClosesOtherSheetsOnly) {
  stack.add("Friends");
  stack.add("Mail");
  stack.add("Pinned");
  stack.open("Pinned");
  stack.open("Friends", true);
  stack.open("Mail", true);
  EXPECT_FALSE(stack.find("Friends")->visible);
  EXPECT_TRUE(stack.find("Mail")->visible);
  EXPECT_TRUE(stack.find("Pinned")->visible);
}

}  // namespace
}  // namespace client
