/*
 * Feeds arbitrary bytes to the CSV parser, then converts every field of every parsed line to a
 * currency, a 16-bit integer, a date and a number, and discards the results.
 */
#include "core/csv_codec.h"
#include "core/currency.h"
#include "core/date.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto lines = fiscalia::parseCsv(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& line : lines)
        for (const auto& field : line) {
            (void)field.asCurrency();
            (void)field.asInt16();
            (void)field.asDate();
            (void)field.asNumber();
        }
    return 0;
}
