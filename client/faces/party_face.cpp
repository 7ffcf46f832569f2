/*
 * Gives the neutral answers for the party reads that return records: empty objects, and an empty
 * array for members.
 */
#include "client/faces/party_face.h"

#include "engine/core/dict_value.h"

namespace client {

engine::Dict PartyFace::get_party() const { return engine::Dict::object(); }
engine::Dict PartyFace::get_members() const { return engine::Dict::array(); }
engine::Dict PartyFace::get_member(const std::string&) const { return engine::Dict::object(); }

}  // namespace client
