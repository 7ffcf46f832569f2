#pragma once
// The complete record type, for files that build, read or copy records.
#include <nlohmann/json.hpp>

#include "engine/core/types.h"

// The members of the record type that nearly every file uses (copy, build
// from braces, compare, index, append, print, parse) are compiled once, in
// dict_value.cpp, rather than again in each file that uses them; a member
// not listed here is instantiated where it is used, as usual.
extern template engine::Dict::basic_json(engine::Dict::initializer_list_t, bool, nlohmann::detail::value_t);
extern template engine::Dict::basic_json(const engine::Dict&);
extern template void engine::Dict::json_value::destroy(nlohmann::detail::value_t);
extern template engine::Dict::json_value::json_value(const engine::Dict::array_t&);
extern template engine::Dict::json_value::json_value(nlohmann::detail::value_t);
extern template bool engine::Dict::operator==(const engine::Dict&) const;
extern template engine::Dict::string_t engine::Dict::dump(int, char, bool, nlohmann::detail::error_handler_t) const;
extern template engine::Dict& engine::Dict::operator[](engine::Dict::object_t::key_type);
extern template const engine::Dict& engine::Dict::operator[](const engine::Dict::object_t::key_type&) const;
extern template engine::Dict& engine::Dict::operator[](engine::Dict::size_type);
extern template const engine::Dict& engine::Dict::operator[](engine::Dict::size_type) const;
extern template engine::Dict& engine::Dict::operator[]<const char>(const char*);
extern template const engine::Dict& engine::Dict::operator[]<const char>(const char*) const;
extern template void engine::Dict::push_back(const engine::Dict&);
extern template void engine::Dict::push_back(engine::Dict&&);
extern template class nlohmann::detail::serializer<engine::Dict>;
extern template class nlohmann::detail::lexer<engine::Dict, nlohmann::detail::iterator_input_adapter<const char*>>;
extern template class nlohmann::detail::parser<engine::Dict, nlohmann::detail::iterator_input_adapter<const char*>>;
extern template class nlohmann::detail::json_sax_dom_parser<engine::Dict>;
extern template class nlohmann::detail::json_sax_dom_callback_parser<engine::Dict>;
extern template bool
nlohmann::detail::parser<engine::Dict, nlohmann::detail::iterator_input_adapter<const char*>>::sax_parse_internal(
    nlohmann::detail::json_sax_dom_parser<engine::Dict>*);
extern template bool
nlohmann::detail::parser<engine::Dict, nlohmann::detail::iterator_input_adapter<const char*>>::sax_parse_internal(
    nlohmann::detail::json_sax_dom_callback_parser<engine::Dict>*);
