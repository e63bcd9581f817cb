// A small JSON reader for the tests: enough to read the simulator's dump lines.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    static Json Parse(const std::string& text); // throws std::runtime_error

    Type GetType() const { return m_type; }
    bool IsNull() const { return m_type == Type::Null; }

    std::int64_t Int() const;
    const std::string& Str() const;
    bool Bool() const;

    // Array access.
    std::size_t Size() const;
    const Json& operator[](std::size_t index) const;
    const Json& operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }
    const std::vector<Json>& Items() const { return m_items; }

    // Object access; a missing key throws.
    const Json& operator[](const std::string& key) const;
    const Json& operator[](const char* key) const { return (*this)[std::string(key)]; }
    bool Has(const std::string& key) const { return m_members.count(key) != 0; }

    // Integers of an array, e.g. a [left, top, right, bottom] mark.
    std::vector<std::int64_t> Ints() const;

private:
    friend class JsonParser;
    Type m_type = Type::Null;
    bool m_bool = false;
    std::int64_t m_number = 0;
    std::string m_string;
    std::vector<Json> m_items;
    std::map<std::string, Json> m_members;
};

} // namespace testsupport
