// The phrase converter engine on arbitrary bytes as a Standard MIDI File. The
// last byte also picks the channel, the start and end modes and the measures,
// so that every path of the writing half is reached. Whatever the bytes, the
// run ends with a result, and a phrase it reports written keeps the format's
// limits.
#include "dm/source/phrase/Phraseconv.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::string s_input;
std::string s_output;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const char *folder = std::getenv("TMPDIR");
    const std::string base = std::string(folder && *folder ? folder : "/tmp") + "/fuzz_phraseconv_"
                             + std::to_string(getpid());
    s_input = base + ".mid";
    s_output = base + ".dat";
    Phraseconv_settracestream(nullptr);
    std::atexit([] {
        unlink(s_input.c_str());
        unlink(s_output.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // New files each time: rewriting a truncated file makes some file
    // systems flush it to disk on close.
    unlink(s_input.c_str());
    unlink(s_output.c_str());
    FILE *in = std::fopen(s_input.c_str(), "wb");
    if (!in)
        return 0;
    const bool written = std::fwrite(data, 1, size, in) == size;
    std::fclose(in);
    if (!written)
        return 0;

    const unsigned pick = size > 0 ? data[size - 1] : 0;
    Phraseconv_initialize();
    Phraseconv.channel = int32_t(pick & 0x03);
    Phraseconv.startMode = int32_t((pick >> 2) & 0x03);
    Phraseconv.endMode = int32_t(((pick >> 4) & 0x03) % 3);
    Phraseconv.startMeasure = int32_t(1 + ((pick >> 6) & 0x01));
    Phraseconv.endMeasure = int32_t(1 + ((pick >> 7) & 0x01) * 2);
    Phraseconv.inputFileName = s_input.c_str();
    Phraseconv.outputFileName = s_output.c_str();
    const int result = Phraseconv_execute();
    if (result < PHRASECONV_OK || result > PHRASECONV_ERROR_OUTPUT)
        std::abort();
    if (result == PHRASECONV_OK) {
        FILE *out = std::fopen(s_output.c_str(), "rb");
        if (!out)
            std::abort();
        std::fseek(out, 0, SEEK_END);
        const long length = std::ftell(out);
        std::fclose(out);
        if (length < 34 + 5 || length >= 34 + 8192 || (length - 34) % 5 != 0)
            std::abort();
    }
    Phraseconv_initialize();
    return 0;
}
