// libFuzzer entry for one reader, chosen when the target is built (TOBRIN_FUZZ_ENTRY).
#include "tools/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::TOBRIN_FUZZ_ENTRY(data, size);
}
