// The pure stand-ins' rules: the invite centre's joined notice.
#include <gtest/gtest.h>

#include "client/standins/invite_standin.h"

namespace client {

TEST(InviteExpectation, AJoinedNoticeOnlyWithinEightSecondsAndOnce) {
  InviteExpectation e;
  EXPECT_FALSE(e.expecting("party", 0));
  e.accepted("party", 1000);
  EXPECT_FALSE(e.expecting("guild", 2000)) << "another kind";
  EXPECT_TRUE(e.expecting("party", 9000)) << "8 s after";
  EXPECT_FALSE(e.expecting("party", 9000)) << "once";
  e.accepted("party", 1000);
  EXPECT_FALSE(e.expecting("party", 10000)) << "9 s after";
}

}  // namespace client
