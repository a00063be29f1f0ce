#pragma once
// Formatter of one record kind: the record as a MessagePack array whose positions are its
// fields (T::Fields gives each field's position). Stateless. Writing fills positions
// without a field (the Item_ETC gap) with nil; reading maps each present position below
// the record's length to its field and skips every other position whole, so short arrays
// leave fields null or zero and long arrays lose only their extra elements.
//
// MSPTableFormat<T> is the table (dictionary) form: a map from row key to record.

#include <fmt/format.h>
#include <memory>
#include <string_view>

#include "masterdata/MSPMessagePack.h"
#include "masterdata/MSPTable.h"

namespace duvuzev {

template <class T>
class MSPRecordFormatter {
public:
    void Serialize(MSPWriter& writer, const T* record) const {
        if (!record) {
            writer.writeNil();
            return;
        }
        writer.writeArrayHeader(T::kArrayLength);
        int next = 0;
        T::Fields([&](int index, const char*, auto member) {
            for (; next < index; ++next) writer.writeNil();
            writer.write(record->*member);
            ++next;
        });
        for (; next < T::kArrayLength; ++next) writer.writeNil();
    }

    // `rowKey` only names the row in an error message.
    std::shared_ptr<T> Deserialize(const msgpack::object& value, std::string_view rowKey) const {
        using msgpack::type::object_type;
        if (value.type == object_type::NIL) return nullptr;
        if (value.type != object_type::ARRAY) MSPReadFail({rowKey, "(record)"}, "an array or nil", value);
        auto record = std::make_shared<T>();
        const auto& array = value.via.array;
        T::Fields([&](int index, const char* name, auto member) {
            if (static_cast<uint32_t>(index) < array.size)
                MSPRead(array.ptr[index], (*record).*member, MSPReadContext{rowKey, name});
        });
        return record;
    }
};

template <class T>
class MSPTableFormat {
public:
    static void Serialize(MSPWriter& writer, const MSPTable<T>* table) {
        if (!table) {
            writer.writeNil();
            return;
        }
        const MSPRecordFormatter<T> formatter;
        writer.writeMapHeader(MSPWriter::checkedCount(table->size()));
        for (const auto& [key, row] : *table) {
            writer.writeString(key);
            formatter.Serialize(writer, row.get());
        }
    }

    // Null for a nil table.
    static std::shared_ptr<MSPTable<T>> Deserialize(const msgpack::object& value) {
        using msgpack::type::object_type;
        if (value.type == object_type::NIL) return nullptr;
        if (value.type != object_type::MAP) MSPReadFail({T::kTableName, "(table)"}, "a map or nil", value);
        const MSPRecordFormatter<T> formatter;
        auto table = std::make_shared<MSPTable<T>>();
        const auto& map = value.via.map;
        table->reserve(map.size);
        for (uint32_t i = 0; i < map.size; ++i) {
            const msgpack::object& k = map.ptr[i].key;
            if (k.type != object_type::STR) MSPReadFail({T::kTableName, "(row key)"}, "a text", k);
            std::string key(k.via.str.ptr, k.via.str.size);
            auto record = formatter.Deserialize(map.ptr[i].val, key);
            if (table->contains(key))
                throw MSPDecodeError(fmt::format("table '{}': the row key '{}' occurs twice", T::kTableName, key));
            table->add(std::move(key), std::move(record));
        }
        return table;
    }
};

}  // namespace duvuzev
