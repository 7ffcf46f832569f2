/*
 * Checks how a command line is sorted into switches, positional arguments and user arguments, and
 * how the process-wide one is replaced. One test feeds a single mixed list to the parser and reads
 * it back through the accessors; the other builds from argv and then goes through the global. That
 * global is shared state, so the second test leaves an empty line behind.
 */
#include "engine/os/command_line.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {

using Strings = std::vector<std::string>;

TEST(CommandLine, KeepsEveryOccurrenceInOrder) {
  LogCapture cap;
  const CommandLine line(Strings{"--server=127.0.0.1:7000", "--dev", "--character=Ana", "pos1", "--character=Bia",
                                 "-ui=mobile", "---touch=1", "--state=a=b=c", "--shot=", "-", "--=x", "--",
                                 "--user", "x=y", "--"});
  EXPECT_EQ(line.first("character"), "Ana");
  EXPECT_EQ(line.last("character"), "Bia");
  EXPECT_EQ(line.values("character"), (Strings{"Ana", "Bia"}));
  EXPECT_EQ(line.first("server"), "127.0.0.1:7000");
  EXPECT_EQ(line.first("dev"), "1");  // a bare switch
  EXPECT_EQ(line.first("ui"), "mobile");
  EXPECT_EQ(line.first("touch"), "1");
  EXPECT_EQ(line.first("state"), "a=b=c");  // split at the first "="
  EXPECT_EQ(line.first("shot"), "");        // an empty value is not a bare switch
  EXPECT_TRUE(line.has("shot"));
  EXPECT_FALSE(line.has("update-check"));
  EXPECT_EQ(line.first("update-check"), std::nullopt);
  EXPECT_TRUE(line.values("update-check").empty());
  EXPECT_EQ(line.positional(), (Strings{"pos1", "-"}));
  EXPECT_EQ(line.user_args(), (Strings{"--user", "x=y", "--"}));
  EXPECT_FALSE(line.has("user"));
  // Both --character entries count separately: server, dev, character, character, ui, touch, state
  // and shot make eight, which puts the second character at index 3.
  ASSERT_EQ(line.switches().size(), 8u);
  EXPECT_EQ(line.switches()[3].name, "character");
  // Counts what stands before the first bare --, with the positional arguments and the nameless
  // --=x included.
  EXPECT_EQ(line.arguments().size(), 11u);
  EXPECT_EQ(cap.count("--=x"), 1u);  // a switch without a name is logged and skipped
}

TEST(CommandLine, FromArgvAndGlobalOverride) {
  const char* argv[] = {"/usr/bin/quintarra", "--headless", "--update-check", nullptr};
  CommandLine line(3, argv);
  EXPECT_EQ(line.program(), "/usr/bin/quintarra");
  EXPECT_TRUE(line.has("headless"));
  EXPECT_TRUE(line.has("update-check"));
  EXPECT_TRUE(CommandLine(0, nullptr).switches().empty());

  set_command_line(line);
  EXPECT_TRUE(command_line().has("headless"));
  {
    CommandLineOverride outer(Strings{"--hud=new"});
    EXPECT_FALSE(command_line().has("headless"));
    {
      CommandLineOverride inner(Strings{"--hud=old"});
      EXPECT_EQ(command_line().first("hud"), "old");
    }
    // Overrides nest: the end of inner brings back outer's line, and the end of outer brings back
    // the line set above.
    EXPECT_EQ(command_line().first("hud"), "new");
  }
  EXPECT_TRUE(command_line().has("headless"));
  set_command_line(CommandLine());
  EXPECT_FALSE(command_line().has("headless"));
}

}  // namespace engine
