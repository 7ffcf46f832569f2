// The one instantiation of the record type's common members (declared
// extern in dict_value.h).
#include "engine/core/dict_value.h"

// Each definition must match its extern declaration in the header; if one is dropped here, files
// that rely on the declaration can fail to link.
template engine::Dict::basic_json(engine::Dict::initializer_list_t, bool, nlohmann::detail::value_t);
template engine::Dict::basic_json(const engine::Dict&);
template void engine::Dict::json_value::destroy(nlohmann::detail::value_t);
template engine::Dict::json_value::json_value(const engine::Dict::array_t&);
template engine::Dict::json_value::json_value(nlohmann::detail::value_t);
template bool engine::Dict::operator==(const engine::Dict&) const;
template engine::Dict::string_t engine::Dict::dump(int, char, bool, nlohmann::detail::error_handler_t) const;
// The non-const form inserts a null under a key that is not there, while the const form needs the
// key to exist.
template engine::Dict& engine::Dict::operator[](engine::Dict::object_t::key_type);
template const engine::Dict& engine::Dict::operator[](const engine::Dict::object_t::key_type&) const;
// Writing past the end of an array grows it, filling the gap with nulls; the const form does not
// grow it.
template engine::Dict& engine::Dict::operator[](engine::Dict::size_type);
template const engine::Dict& engine::Dict::operator[](engine::Dict::size_type) const;
template engine::Dict& engine::Dict::operator[]<const char>(const char*);
template const engine::Dict& engine::Dict::operator[]<const char>(const char*) const;
template void engine::Dict::push_back(const engine::Dict&);
template void engine::Dict::push_back(engine::Dict&&);
template class nlohmann::detail::serializer<engine::Dict>;
// Covers input read through const char* only; parsing from another iterator type instantiates its
// own lexer and parser.
template class nlohmann::detail::lexer<engine::Dict, nlohmann::detail::iterator_input_adapter<const char*>>;
template class nlohmann::detail::parser<engine::Dict, nlohmann::detail::iterator_input_adapter<const char*>>;
template class nlohmann::detail::json_sax_dom_parser<engine::Dict>;
template class nlohmann::detail::json_sax_dom_callback_parser<engine::Dict>;
// A member template is not instantiated along with its class, so each of the two handler types
// needs its own line.
template bool
nlohmann::detail::parser<engine::Dict, nlohmann::detail::iterator_input_adapter<const char*>>::sax_parse_internal(
    nlohmann::detail::json_sax_dom_parser<engine::Dict>*);
template bool
nlohmann::detail::parser<engine::Dict, nlohmann::detail::iterator_input_adapter<const char*>>::sax_parse_internal(
    nlohmann::detail::json_sax_dom_callback_parser<engine::Dict>*);
