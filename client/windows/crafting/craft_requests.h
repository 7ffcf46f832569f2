#pragma once
#include <string>
#include <vector>

namespace client {

// What the window sends: the network client's craft sends.
class CraftRequests {
 public:
  virtual ~CraftRequests() = default;
  virtual void recipes_request() = 0;
  virtual void path_request(const std::vector<std::string>& ids) = 0;
  virtual void craft_start(const std::string& recipe_id, int count) = 0;
  virtual void enchant(const std::string& item_id, bool protect) = 0;
  virtual void imbue(const std::string& item_id, const std::string& element) = 0;
  virtual void disassemble(const std::string& item_id) = 0;
};

}  // namespace client
