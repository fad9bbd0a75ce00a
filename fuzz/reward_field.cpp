// Arbitrary plain records for the daily reward's field: each must be read or refused with RecordError,
// never crash or overflow; a field read and advanced by a step is written back in a form that reads the
// same. Any other exception escapes and counts as a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rewards/reward_field.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view record(reinterpret_cast<const char*>(data), size);
    if (!rewards::RewardField::in(record))
        return 0;
    try {
        const rewards::RewardField field = rewards::RewardField::parse(record);
        const rewards::RewardField next = rewards::RewardField::parse(
            rewards::RewardField::text(field.date, field.step + 1) + field.rest);
        if (next.date != field.date || next.step != field.step + 1 || next.rest != field.rest)
            std::abort();
    } catch (const rewards::RecordError&) {
    }
    return 0;
}
