#pragma once
// Typed errors of the master data. All derive from MSPError so the engine's containment
// (a failed step or callback ends with an error line) can treat them alike; each names
// what is wrong so the line tells which table, row or field to mend.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace duvuzev {

class MSPError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bytes that break the resource format's reading rules (truncated, wrong kind, duplicate key...).
class MSPDecodeError : public MSPError {
public:
    using MSPError::MSPError;
};

// A table whose resource could not be decrypted or decoded; nothing is cached, so the
// next access loads again.
class MSPLoadError : public MSPError {
public:
    MSPLoadError(std::string table, const std::string& why);
    const std::string& table() const { return table_; }

private:
    std::string table_;
};

// A row the game needs is not in its table.
class MSPMissingRowError : public MSPError {
public:
    explicit MSPMissingRowError(std::string key);
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// A list field is null or too short for the position a reader needs.
class MSPListIndexError : public MSPError {
public:
    MSPListIndexError(std::string key, std::string field, size_t index, size_t size);
    const std::string& key() const { return key_; }
    const std::string& field() const { return field_; }

private:
    std::string key_;
    std::string field_;
};

// A spreadsheet row the converter refuses; names the row key and the column.
class MSPConvertError : public MSPError {
public:
    MSPConvertError(std::string rowKey, std::string column, const std::string& why);
    const std::string& rowKey() const { return rowKey_; }
    const std::string& column() const { return column_; }
    const std::string& reason() const { return reason_; }

private:
    std::string rowKey_;
    std::string column_;
    std::string reason_;
};

}  // namespace duvuzev
