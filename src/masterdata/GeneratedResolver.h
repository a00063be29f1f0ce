#pragma once
// Finds the formatter of a master-data type: tables get the table (dictionary) formatter,
// lists the list formatter, records their record formatter and the set of tables its own.
// Formatters are stateless, so each type has one instance, made on its first request and kept
// (the per-type cache); a type without a formatter gets null. The choice is made when the code
// is compiled (GeneratedResolverGetFormatterHelper), so encoding and decoding pay nothing for it.
// Types the tables do not use (texts, numbers) are the MessagePack layer's own (MSPMessagePack.h).

#include <type_traits>

#include "masterdata/GeneratedResolverGetFormatterHelper.h"
#include "masterdata/MSPDictionarySetFormatter.h"
#include "masterdata/MSPMessagePack.h"
#include "masterdata/MSPRecordFormatter.h"

namespace duvuzev {

// The list formatter: an array of the elements, nil for a null list.
template <class E>
class MSPListFormat {
public:
    static void Serialize(MSPWriter& writer, const MSPList<E>& list) { writer.write(list); }
    static MSPList<E> Deserialize(const msgpack::object& value, const MSPReadContext& at) {
        MSPList<E> list;
        MSPRead(value, list, at);
        return list;
    }
};

namespace detail {
template <class T, int Number = GeneratedResolverGetFormatterHelper::lookup<T>()>
struct MSPFormatterOf {
    using type = void;
};
template <class T, int Number>
    requires(Number >= 0 && Number <= 8)
struct MSPFormatterOf<T, Number> {
    using type = MSPTableFormat<typename T::Record>;
};
template <class T, int Number>
    requires(Number >= 9 && Number <= 11)
struct MSPFormatterOf<T, Number> {
    using type = MSPListFormat<typename T::value_type::value_type>;
};
template <class T, int Number>
    requires(Number >= 12 && Number <= 20)
struct MSPFormatterOf<T, Number> {
    using type = MSPRecordFormatter<T>;
};
template <class T>
struct MSPFormatterOf<T, 21> {
    using type = MSPDictionarySetFormatter;
};
}  // namespace detail

template <class T>
using MSPFormatterOf = typename detail::MSPFormatterOf<T>::type;

class GeneratedResolver {
public:
    static const GeneratedResolver& Instance() {
        static const GeneratedResolver instance;
        return instance;
    }

    template <class T>
    const MSPFormatterOf<T>* GetFormatter() const {
        if constexpr (std::is_void_v<MSPFormatterOf<T>>) {
            return nullptr;
        } else {
            static const MSPFormatterOf<T> formatter{};
            return &formatter;
        }
    }
};

}  // namespace duvuzev
