// All that a record's header needs. Its field table is written in its source file, with core/Record.h.
#pragma once

namespace glyph {

template <class T>
class RecordTable;

// The root of every record class that has subclasses. Such records are held by shared_ptr, and written with "$type".
class PolymorphicRecord {
public:
    virtual ~PolymorphicRecord() = default;
};

} // namespace glyph
