#pragma once

namespace ChatApi {

/// The reader and writer of T: each record family's serializer header names its own.
template<typename T>
struct SerializerOf;

} // namespace ChatApi

/// Names `Serializer` as the reader of `Record`.
#define CHATAPI_SERIALIZER_OF(Record, Serializer)                                                  \
    template<>                                                                                     \
    struct SerializerOf<Record>                                                                    \
    {                                                                                              \
        using Type = Serializer;                                                                   \
    }
