#pragma once
// A field of a catalogue record, zero for an id the catalogue has no record for.

namespace farm {

template <class Record, class Field>
constexpr Field fieldOrZero(const Record* record, Field Record::*field) {
    return record != nullptr ? record->*field : Field{};
}

}  // namespace farm
