// The presenters' fixture: its set-up and the message comparison.
#include "client/ui/shared/presenters/presenter_fixture.h"

namespace client::test {

PresenterFixture::PresenterFixture() = default;
PresenterFixture::~PresenterFixture() = default;

// The base goes first, because net and tree are used right after it. The client is installed
// before the two managers are added, so it is already there when they enter the tree.
void PresenterFixture::SetUp() {
  AuthFixture::SetUp();
  NodeCache::clear();
  engine::services::install<NetworkClient>(net.get());
  hud = engine::services::add(*tree, std::make_unique<HUDManager>());
  mail = engine::services::add(*tree, std::make_unique<MailManager>());
  host.scene_tree = tree.get();
  tree->step(0.0);
  logged_in();
  // Drops what the login sent, so a test counts just its own messages.
  fake().clear_sent();
}

void PresenterFixture::TearDown() {
  // Cleared here and in SetUp(), so a node found in one test's tree is not handed out in the next.
  NodeCache::clear();
  AuthFixture::TearDown();
}

Dict PresenterFixture::json(std::string_view text) { return Dict::parse(text); }

::testing::AssertionResult same_message(const Dict& got, const Dict& want) {
  // Equal sizes are settled first, which lets the loop advance both iterators while checking the
  // end of one.
  if (!got.is_object() || got.size() != want.size())
    return ::testing::AssertionFailure() << got.dump() << " is not " << want.dump();
  auto g = got.begin();
  for (auto w = want.begin(); w != want.end(); ++w, ++g) {
    // Keys are compared position by position. A wanted value of "*" accepts any value, but its key
    // must still be there: {"id":"*"} matches {"id":7} and not {"qty":7}.
    if (g.key() != w.key() || (*w != "*" && *g != *w))
      return ::testing::AssertionFailure() << got.dump() << " is not " << want.dump();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace client::test
