#pragma once
// Tree entries for the skill windows' tests.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "client/windows/skills/skill_records.h"
#include "engine/io/dict.h"

namespace client::test {

// The record a JSON text holds; a text that does not parse fails the test.
inline engine::Dict json(std::string_view text) {
  auto d = engine::parse_json(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d ? *d : engine::Dict();
}

inline SkillTreeEntry skill(const std::string& id, int level = 1, bool learned = false, int rank = 1, int max_rank = 1) {
  SkillTreeEntry s;
  s.id = id;
  s.name = id;
  s.required_level = level;
  s.learned = learned;
  s.rank = rank;
  s.max_rank = max_rank;
  s.type = "active";
  return s;
}

inline SkillTreeEntry passive(const std::string& id, bool learned = true) {
  SkillTreeEntry s = skill(id, 1, learned);
  s.type = "Passive";
  return s;
}

inline SkillTreeEntry follower(const std::string& id, int level, const std::string& parent) {
  SkillTreeEntry s = skill(id, level);
  s.required_skill_id = parent;
  return s;
}

}  // namespace client::test
