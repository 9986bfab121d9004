#pragma once

/*
 * The phrase converter engine: one Standard MIDI File (format 0 or 1) in,
 * the keyboard's phrase data out. A set of C-linkage functions over
 * process-wide state, so one conversion runs at a time; the Qt front
 * (PhraseConverter) fills the settings, installs the callbacks and holds the
 * lock.
 */

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    PHRASECONV_CONTROL_CHANGES = 102, /* controllers 0 to 101 can pass */
    PHRASECONV_TABLE_SIZE = 82000,    /* entries of the event and signature tables */
    PHRASECONV_SONGNAME_LENGTH = 12
};

/* Results of Phraseconv_execute(). */
enum {
    PHRASECONV_OK = 0,
    PHRASECONV_ERROR_OPEN = 1,    /* the input cannot be opened */
    PHRASECONV_ERROR_TRACK = 2,   /* malformed track, early end, or nothing to convert */
    PHRASECONV_ERROR_SIZE = 3,    /* a table is full, or the records reach 8192 bytes */
    PHRASECONV_ERROR_FORMAT = 4,  /* not a Standard MIDI File of format 0 or 1 */
    PHRASECONV_ERROR_OUTPUT = 5   /* the output cannot be created or written */
};

/* Event kinds of the event table. */
enum {
    PHRASECONV_NOTE_OFF = 0x80,
    PHRASECONV_NOTE_ON = 0x90,
    PHRASECONV_CONTROL_CHANGE = 0xB0,
    PHRASECONV_PITCH_BEND = 0xE0,
    PHRASECONV_END_OF_SONG = 0xFC
};

/* The settings of one run. A pass flag counts as set only when it is 1. */
typedef struct {
    int32_t channel;      /* MIDI channel kept, 0 to 15 */
    int32_t startMode;    /* 0 song start, 1 first note, 2 first event, 3 selected measure */
    int32_t endMode;      /* 0 song end, 1 last event, 2 selected measure */
    int32_t startMeasure; /* counted from 1 */
    int32_t endMeasure;   /* counted from 1 */
    int32_t notePass;
    int32_t pitchBendPass;
    int32_t controlChangePass[PHRASECONV_CONTROL_CHANGES];
    const char *inputFileName;  /* local 8-bit encoding */
    const char *outputFileName;
} PhraseconvSettings;

/* One kept event: absolute tick of the file's time base, kind, two data bytes
 * (key and velocity, controller and value, or pitch-bend LSB and MSB). */
typedef struct {
    uint32_t time;
    uint32_t kind;
    uint32_t data1;
    uint32_t data2;
} PhraseconvEvent;

/* One time signature: tick, measure length in ticks, numerator * 256 + 2^dd. */
typedef struct {
    uint32_t time;
    uint32_t measureTick;
    uint32_t signature;
} PhraseconvBeat;

typedef void (*PhraseconvProgressNotifier)(unsigned long current, unsigned long total);
typedef void (*PhraseconvSongNameReplacer)(char *name, int length);

extern PhraseconvSettings Phraseconv;
extern PhraseconvProgressNotifier Phraseconv_progressnotifier;
extern PhraseconvSongNameReplacer Phraseconv_replacesongname;

/* Converts Phraseconv.inputFileName into Phraseconv.outputFileName; one of
 * the results above. */
int Phraseconv_execute(void);

/* Default settings: channel 0, modes 0, measures 0, everything passed,
 * "test.mid" into "output.dat". */
void Phraseconv_initialize(void);
void Phraseconv_setphrasenamereplacer(PhraseconvSongNameReplacer replacer);
void Phraseconv_setprogressnotifier(PhraseconvProgressNotifier notifier);

/* Where the trace of a run goes: standard output unless set; null turns it
 * off. */
void Phraseconv_settracestream(FILE *stream);

/* The tables of the last run as they stand after sorting: the kept events
 * followed by the end-of-song event, and the time signatures. */
const PhraseconvEvent *Phraseconv_eventtable(int *count);
const PhraseconvBeat *Phraseconv_beattable(int *count);

#ifdef __cplusplus
}
#endif
