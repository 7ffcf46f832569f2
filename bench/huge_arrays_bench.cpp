// A hostile or broken server's 100,000-element arrays: one line of each
// dispatched type that carries an array, the array blown up from its sample
// element, handled by the network client with the session's bag and lists
// listening. The message layer keeps each array to its cap, so a line costs
// its parse plus what the cap keeps, not what the server sent. Beside them,
// a flood of 10,000 lines of each type at once. Both time the message layer
// and the session, not the windows that listen in a whole client: a proxy.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "engine/core/log.h"
#include "engine/core/types.h"
#include "support/message_samples.h"

namespace {

constexpr size_t HUGE_ARRAY = 100'000;

// The sample line with its first array field holding HUGE_ARRAY copies of
// its first element; empty when the type carries no array.
std::string blown_up(const std::string& sample) {
  engine::Dict msg = engine::Dict::parse(sample, nullptr, false);
  if (!msg.is_object()) return "";
  for (auto& [key, value] : msg.items()) {
    if (!value.is_array()) continue;
    const engine::Dict one = value.empty() ? engine::Dict{{"id", "x"}} : value[0];
    engine::Dict many = engine::Dict::array();
    for (size_t i = 0; i < HUGE_ARRAY; ++i) many.push_back(one);
    value = std::move(many);
    return msg.dump();
  }
  return "";
}

bool has_array(const std::string& sample) {
  const engine::Dict msg = engine::Dict::parse(sample, nullptr, false);
  if (!msg.is_object()) return false;
  for (const auto& [key, value] : msg.items())
    if (value.is_array()) return true;
  return false;
}

// The line is made when its row runs, so the rows do not all hold theirs.
void BM_HugeArrayLine(benchmark::State& state, const std::string& sample) {
  const std::string line = blown_up(sample);
  engine::LogCapture quiet;
  client::NetworkClient net(client::NetConfig{});
  client::AuthManager auth(&net);
  for (auto _ : state) net._handle_message_now(line);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
  state.SetLabel("one line of " + std::to_string(HUGE_ARRAY) + " elements");
}

constexpr int FLOOD_LINES = 10'000;

void BM_FloodOfLines(benchmark::State& state, const std::string& sample) {
  engine::LogCapture quiet;
  client::NetworkClient net(client::NetConfig{});
  client::AuthManager auth(&net);
  for (auto _ : state)
    for (int i = 0; i < FLOOD_LINES; ++i) net._handle_message_now(sample);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FLOOD_LINES);
  state.SetLabel(std::to_string(FLOOD_LINES) + " lines at once");
}

const bool registered = [] {
  for (const auto& [type, sample] : engine::test::message_samples()) {
    benchmark::RegisterBenchmark(("BM_FloodOfLines/" + type).c_str(), BM_FloodOfLines, sample)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    if (!has_array(sample)) continue;
    benchmark::RegisterBenchmark(("BM_HugeArrayLine/" + type).c_str(), BM_HugeArrayLine, sample)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
  }
  return true;
}();

}  // namespace
