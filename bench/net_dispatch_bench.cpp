// Decoding and dispatch of a realistic mixed stream of server lines, beside
// bare parses of the same lines (simdjson's DOM, the ordered reference
// parser): run together, the ratios are of one machine at one moment.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <simdjson.h>

#include "client/net/network_client.h"
#include "engine/core/log.h"
#include "engine/core/types.h"
#include "engine/io/json_view.h"

namespace {

std::vector<std::string> mixed_lines() {
  const std::vector<std::string> kinds = {
      R"({"type":"player_move","username":"p17","x":1024.5,"y":733.25,"anim":"walk","dir":"left"})",
      R"({"type":"monster_move","monsterId":"m-4411","x":880.0,"y":412.0,"state":"chase"})",
      R"({"type":"monster_hp","monsterId":"m-4411","currentHp":311,"maxHp":900,"shieldHp":0,"effects":[{"name":"Veneno","kind":"debuff","icon":"skill:poison","stacks":2,"remainingMs":3500}]})",
      R"({"type":"damage","target":"m-4411","attacker":"me","amount":87,"damageType":"magic","isCritical":false,"evaded":false,"targetHp":311,"targetMaxHp":900,"targetId":"m-4411"})",
      R"({"type":"chat","username":"ana","charName":"Anaís","text":"alguém pra dungeon? ação já!","channel":"all","staffTag":0})",
      R"({"type":"stats_update","hp":420,"maxHp":500,"mp":130,"maxMp":200,"xp":12345,"gold":98765,"staffTag":0,"effects":[]})",
      R"({"type":"party_member_hp","memberId":"bob","currentHp":240,"maxHp":400,"currentMp":50,"maxMp":120})",
      R"({"type":"mob_cast_start","monsterId":"m-77","skillId":"fire_breath","castMs":1800,"x":300,"y":200})",
      R"({"type":"player_spawn","username":"p99","charName":"Zé","x":10,"y":20,"class":"warrior","level":12,"race":"human","sex":"m","appearance":"h3;c1","equip":{"head":"helm_iron"},"equipLevel":{"head":3},"staffTag":0,"guildName":"Lobos"})",
      R"({"type":"pong"})",
  };
  std::vector<std::string> lines;
  for (int i = 0; i < 100; ++i) lines.push_back(kinds[static_cast<size_t>(i) % kinds.size()]);
  return lines;
}

// A quiet client with listeners on two of the stream's signals.
struct TwoListeners {
  engine::LogCapture quiet;
  client::NetworkClient net{client::NetConfig{}};
  int sink = 0;
  TwoListeners() {
    net.player_moved.connect([this](auto&&...) { ++sink; });
    net.damage_received.connect([this](auto&&...) { ++sink; });
  }
};

// The stream handled line by line, as a test feeds it.
template <class Client>
void run_stream(benchmark::State& state, Client& c) {
  const auto lines = mixed_lines();
  for (auto _ : state) {
    for (const auto& l : lines) c.net._handle_message_now(l);
    benchmark::DoNotOptimize(c.sink);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines.size()));
  state.SetLabel("lines/s = items/s");
}

// The same stream as the client receives it: one buffer of lines, each
// handled where it lies with the rest of the buffer after it (the last
// line, with only its newline after it, is copied to be parsed).
template <class Client>
void run_received(benchmark::State& state, Client& c) {
  const auto lines = mixed_lines();
  std::string received;
  for (const auto& l : lines) received += l + "\n";
  for (auto _ : state) {
    size_t at = 0;
    for (const auto& l : lines) {
      c.net._handle_message_now(std::string_view(received).substr(at, l.size()), received.size() - at - l.size());
      at += l.size() + 1;
    }
    benchmark::DoNotOptimize(c.sink);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines.size()));
  state.SetLabel("lines/s = items/s");
}

// One kind of line, the bench's argument, over and over.
template <class Client>
void run_one_kind(benchmark::State& state, Client& c) {
  const std::string line = mixed_lines()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    c.net._handle_message_now(line);
    benchmark::DoNotOptimize(c.sink);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_NetDispatchMixedStream(benchmark::State& state) {
  TwoListeners c;
  run_stream(state, c);
}
BENCHMARK(BM_NetDispatchMixedStream);

void BM_NetDispatchMixedStreamReceived(benchmark::State& state) {
  TwoListeners c;
  run_received(state, c);
}
BENCHMARK(BM_NetDispatchMixedStreamReceived);

// A listener on every signal the stream raises, each reading what it is
// given: what the client pays with the whole HUD and world connected.
void listen_to_everything(client::NetworkClient& net, size_t& sink) {
  const auto text = [&sink](const std::string& s) { sink += s.size(); };
  const auto record = [&sink](const engine::Dict& d) { sink += d.size(); };
  net.player_moved.connect([=](const std::string& u, double, double, const std::string&, const std::string&) { text(u); });
  net.monster_moved.connect([=](const std::string& id, double, double, const std::string&) { text(id); });
  net.monster_hp_changed.connect([=](const std::string& id, int, int) { text(id); });
  net.monster_shield_changed.connect([=](const std::string& id, int) { text(id); });
  net.monster_extra_received.connect(
      [=](const std::string& id, const engine::Dict& fx, const std::string&, bool) { text(id), record(fx); });
  net.damage_received.connect([=](const client::Damage& d) { text(d.target); });
  net.chat_received.connect([=](const std::string& u, const std::string&, const std::string&) { text(u); });
  net.chat_message.connect(
      [=](const std::string& u, const std::string&, const std::string&, const std::string&) { text(u); });
  net.stats_update_received.connect([=](const engine::Dict& d) { record(d); });
  net.player_effects_received.connect([=](const engine::Dict& d) { record(d); });
  net.party_member_hp_changed.connect([=](const std::string& id, int, int, int, int) { text(id); });
  net.mob_cast_received.connect([=](const std::string& t, const engine::Dict& d) { text(t), record(d); });
  net.player_spawned.connect([=](const client::PlayerSpawn& p) { text(p.username), record(p.look); });
  net.player_guild_changed.connect([=](const std::string& u, const engine::Dict& d) { text(u), record(d); });
}

// A quiet client with every signal listened.
struct AllListened {
  engine::LogCapture quiet;
  client::NetworkClient net{client::NetConfig{}};
  size_t sink = 0;
  AllListened() { listen_to_everything(net, sink); }
};

void BM_NetDispatchMixedStreamListened(benchmark::State& state) {
  AllListened c;
  run_stream(state, c);
}
BENCHMARK(BM_NetDispatchMixedStreamListened);

void BM_NetDispatchMixedStreamListenedReceived(benchmark::State& state) {
  AllListened c;
  run_received(state, c);
}
BENCHMARK(BM_NetDispatchMixedStreamListenedReceived);

void BM_BareOrderedJsonParse(benchmark::State& state) {
  const auto lines = mixed_lines();
  for (auto _ : state) {
    for (const auto& l : lines) {
      auto d = engine::Dict::parse(l, nullptr, false);
      benchmark::DoNotOptimize(d);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines.size()));
  state.SetLabel("lines/s = items/s");
}
BENCHMARK(BM_BareOrderedJsonParse);

// The parse alone, into simdjson's own tree (reused between lines, as the
// client's reader is), with every field's value touched once.
void BM_BareSimdjsonDomParse(benchmark::State& state) {
  const auto lines = mixed_lines();
  simdjson::dom::parser parser;
  size_t fields = 0;
  for (auto _ : state) {
    for (const auto& l : lines) {
      simdjson::dom::object o;
      if (parser.parse(l.data(), l.size(), true).get(o) != simdjson::SUCCESS) continue;
      for (const auto field : o) fields += field.key.size() + size_t(field.value.type());
    }
    benchmark::DoNotOptimize(fields);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines.size()));
  state.SetLabel("lines/s = items/s");
}
BENCHMARK(BM_BareSimdjsonDomParse);

// The same lines read into the line reader's table (the parse, its decoding
// and the root's index) and their type found, nothing dispatched: what
// dispatch pays before any handler runs.
void BM_LineReaderMixedStream(benchmark::State& state) {
  const auto lines = mixed_lines();
  engine::JsonLineReader reader;
  size_t sink = 0;
  for (auto _ : state) {
    for (const auto& l : lines)
      if (const auto v = reader.read(l))
        if (const auto type = engine::find(*v, "type")) sink += type->text().size();
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines.size()));
  state.SetLabel("lines/s = items/s");
}
BENCHMARK(BM_LineReaderMixedStream);

// One kind of the mixed stream at a time (its index in it, 0-9), dispatch
// and bare parse side by side: where the stream's time goes.
void BM_NetDispatchOneKind(benchmark::State& state) {
  TwoListeners c;
  run_one_kind(state, c);
}
BENCHMARK(BM_NetDispatchOneKind)->DenseRange(0, 9);

// One kind at a time with every signal listened.
void BM_NetDispatchOneKindListened(benchmark::State& state) {
  AllListened c;
  run_one_kind(state, c);
}
BENCHMARK(BM_NetDispatchOneKindListened)->DenseRange(0, 9);

void BM_BareSimdjsonOneKind(benchmark::State& state) {
  const std::string line = mixed_lines()[static_cast<size_t>(state.range(0))];
  simdjson::dom::parser parser;
  size_t fields = 0;
  for (auto _ : state) {
    simdjson::dom::object o;
    if (parser.parse(line.data(), line.size(), true).get(o) == simdjson::SUCCESS)
      for (const auto field : o) fields += field.key.size() + size_t(field.value.type());
    benchmark::DoNotOptimize(fields);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_BareSimdjsonOneKind)->DenseRange(0, 9);

// One kind read and its type found, nothing dispatched: with the two rows
// above, what a kind's handler and listeners cost apart from its reading.
void BM_LineReaderOneKind(benchmark::State& state) {
  const std::string line = mixed_lines()[static_cast<size_t>(state.range(0))];
  engine::JsonLineReader reader;
  size_t sink = 0;
  for (auto _ : state) {
    if (const auto v = reader.read(line))
      if (const auto type = engine::find(*v, "type")) sink += type->text().size();
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LineReaderOneKind)->DenseRange(0, 9);

}  // namespace
