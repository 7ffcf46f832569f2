#pragma once
// The mail state on the real network client, its signals and sends heard
// in order, with helpers for the server's mail and notification lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/mail/mail_manager.h"
// The social services' fixture: only its header, which reaches no further than
// the folders this one declares.
#include "tests/client/social/social_fixture.h"

namespace client::test {

class MailManagerTest : public SocialFixture {
 protected:
  MailManager* mail = nullptr;
  std::vector<std::string> heard;  // signals and sends, in order

  void SetUp() override {
    SocialFixture::SetUp();
    login_as("bob");
    mail = engine::services::add(*tree, std::make_unique<MailManager>());
    mail->changed.connect([this] { heard.push_back("changed " + std::to_string(mail->unread_total)); });
    mail->toast.connect([this](const std::string& t) { heard.push_back("toast " + t); });
    mail->notif_arrived.connect([this](const Dict& n) { heard.push_back("arrived " + engine::get_str(n, "kind")); });
    mail->invite_answered.connect([this](const std::string& k) {
      heard.push_back("answered " + k + " (sent " + std::to_string(sent_of("notif_action").size()) + ")");
    });
    mail->notif_result.connect([this](const Dict& d) { heard.push_back("result " + d.dump()); });
    settle();
    clear_sent();
  }
  // One server line; the tests' raw strings may be laid out on several.
  void say(std::string line) {
    std::erase(line, '\n');
    server(line);
  }
  void mails(const std::string& list, int unread = 0) {
    say(R"({"type":"mail_list","unread":)" + std::to_string(unread) + R"(,"mails":)" + list + "}");
  }
  void notifs(const std::string& list) { say(R"({"type":"notif_list","notifs":)" + list + "}"); }
};

}  // namespace client::test
