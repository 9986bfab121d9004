// Generated from the parameter tables by a one-off script; edit with care.
// Rows are constant-initialised: nothing runs before main and nothing is
// freed at exit.

#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsTableData_p.h"

namespace kov {
namespace dman {
namespace sysex {
namespace PS {

#define PH PlaceholderParameterAttrib

const ParameterAttrib PsSystemParameterAttribTable[206] = {
    {8, 7, 0u, 127u, 32u, 0u, {}}, // 0 SYSTEM_MODEL_NAME
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 1 SYSTEM_MODEL
    {5, 7, 0u, 127u, 0u, 0u, {}}, // 2 SYSTEM_VERSION_IROM_RELEASE_VERSION
    {5, 7, 0u, 127u, 0u, 0u, {}}, // 3 SYSTEM_VERSION_IROM_RELEASE_REVISION
    {6, 7, 0u, 127u, 0u, 0u, {}}, // 4 SYSTEM_VERSION_IROM_CURRENT_REVISION
    {10, 7, 0u, 127u, 0u, 0u, {}}, // 5 SYSTEM_VERSION_IROM_TIMESTAMP
    {5, 7, 0u, 127u, 0u, 0u, {}}, // 6 SYSTEM_VERSION_XROM_RELEASE_VERSION
    {5, 7, 0u, 127u, 0u, 0u, {}}, // 7 SYSTEM_VERSION_XROM_RELEASE_REVISION
    {6, 7, 0u, 127u, 0u, 0u, {}}, // 8 SYSTEM_VERSION_XROM_CURRENT_REVISION
    {10, 7, 0u, 127u, 0u, 0u, {}}, // 9 SYSTEM_VERSION_XROM_TIMESTAMP
    {5, 7, 0u, 127u, 0u, 0u, {}}, // 10 SYSTEM_VERSION_SCPU_RELEASE_VERSION
    {5, 7, 0u, 127u, 0u, 0u, {}}, // 11 SYSTEM_VERSION_SCPU_RELEASE_REVISION
    {6, 7, 0u, 127u, 0u, 0u, {}}, // 12 SYSTEM_VERSION_SCPU_CURRENT_REVISION
    {10, 7, 0u, 127u, 0u, 0u, {}}, // 13 SYSTEM_VERSION_SCPU_TIMESTAMP
    PH, // 14
    PH, // 15
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 16 SYSTEM_KEYBOARD_EVENT_VEL
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 17 SYSTEM_KEYBOARD_EVENT_KEYNUM
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 18 SYSTEM_SWITCH_EVENT_ONOFF
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 19 SYSTEM_SWITCH_EVENT_SWNUM
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 20 SYSTEM_CONTROLLER_EVENT
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 21 SYSTEM_CONTROLLER_EVENT_CODE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 22 SYSTEM_WRITE_KEYSCANNER
    PH, // 23
    PH, // 24
    PH, // 25
    PH, // 26
    PH, // 27
    PH, // 28
    PH, // 29
    PH, // 30
    PH, // 31
    PH, // 32
    PH, // 33
    PH, // 34
    PH, // 35
    PH, // 36
    PH, // 37
    PH, // 38
    PH, // 39
    PH, // 40
    PH, // 41
    PH, // 42
    PH, // 43
    PH, // 44
    PH, // 45
    PH, // 46
    PH, // 47
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 48 SYSTEM_MEM_ADRS
    {1, 8, 0u, 255u, 0u, 0u, {}}, // 49 SYSTEM_MEM_BYTE_DATA
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 50 SYSTEM_MEM_HALF_DATA
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 51 SYSTEM_MEM_WORD_DATA
    {1, 1, 0u, 0u, 0u, 0u, {}}, // 52 SYSTEM_KEYSCAN_TOUCH_STORE
    {1, 8, 0u, 255u, 0u, 0u, {}}, // 53 SYSTEM_FUNCTION_CALL_USER
    {1, 8, 0u, 255u, 0u, 0u, {}}, // 54 SYSTEM_FUNCTION_CALL_FUNCTION
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 55 SYSTEM_FUNCTION_CALL_ARG0
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 56 SYSTEM_FUNCTION_CALL_ARG1
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 57 SYSTEM_FUNCTION_CALL_EXEC
    {1, 9, 0u, 255u, 0u, 0u, {}}, // 58 SYSTEM_DSP_PARAM_ADRS
    {1, 20, 0u, 1048575u, 0u, 0u, {}}, // 59 SYSTEM_DSP_PARAM_DATA
    {1, 9, 0u, 255u, 0u, 0u, {}}, // 60 SYSTEM_DSP_PBRAM_ADRS
    {1, 20, 0u, 1048575u, 0u, 0u, {}}, // 61 SYSTEM_DSP_PBRAM_DATA
    {1, 8, 0u, 255u, 0u, 0u, {}}, // 62 SYSTEM_DSP_WRAM_ADRS
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 63 SYSTEM_DSP_WRAM_DATA
    {1, 9, 0u, 255u, 0u, 0u, {}}, // 64 SYSTEM_DSP_DRAM_ADRS
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 65 SYSTEM_DSP_DRAM_DATA
    {1, 8, 0u, 255u, 0u, 0u, {}}, // 66 SYSTEM_DSP_TRAM_ADRS
    {1, 20, 0u, 1048575u, 0u, 0u, {}}, // 67 SYSTEM_DSP_TRAM_DATA
    {1, 11, 0u, 2047u, 0u, 0u, {}}, // 68 SYSTEM_DSP_MPRAM_ADRS
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 69 SYSTEM_DSP_MPRAM_DATA
    {1, 8, 0u, 255u, 0u, 0u, {}}, // 70 SYSTEM_DSP_VARAM_ADRS
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 71 SYSTEM_DSP_VARAM_DATA_H
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 72 SYSTEM_DSP_VARAM_DATA_L
    {1, 5, 0u, 31u, 0u, 0u, {}}, // 73 SYSTEM_DSP_VBRAM_ADRS
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 74 SYSTEM_DSP_VBRAM_DATA_H
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 75 SYSTEM_DSP_VBRAM_DATA_L
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 76 SYSTEM_STRETCH_TUNING_MODE
    PH, // 77
    PH, // 78
    PH, // 79
    PH, // 80
    PH, // 81
    PH, // 82
    PH, // 83
    PH, // 84
    PH, // 85
    PH, // 86
    PH, // 87
    PH, // 88
    PH, // 89
    PH, // 90
    PH, // 91
    PH, // 92
    PH, // 93
    PH, // 94
    PH, // 95
    PH, // 96
    PH, // 97
    PH, // 98
    PH, // 99
    PH, // 100
    PH, // 101
    PH, // 102
    PH, // 103
    PH, // 104
    PH, // 105
    PH, // 106
    PH, // 107
    PH, // 108
    PH, // 109
    PH, // 110
    PH, // 111
    PH, // 112
    PH, // 113
    PH, // 114
    PH, // 115
    PH, // 116
    PH, // 117
    PH, // 118
    PH, // 119
    PH, // 120
    PH, // 121
    PH, // 122
    PH, // 123
    PH, // 124
    PH, // 125
    PH, // 126
    PH, // 127
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 128 SYSTEM_PHONE_JACK
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 129 SYSTEM_PANEL_VOLUME
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 130 SYSTEM_DAMPER_PEDAL_ONOFF
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 131 SYSTEM_DAMPER_PEDAL_HALF
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 132 SYSTEM_DAMPER_PEDAL_ANALOG
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 133 SYSTEM_ASGN_PEDAL_ONOFF
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 134 SYSTEM_SOFT_PEDAL_ONOFF
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 135 SYSTEM_SOSTENUTO_PEDAL_ONOFF
    {1, 14, 0u, 16383u, 8192u, 0u, {}}, // 136 SYSTEM_PITCH_BENDER
    {1, 8, 0u, 91u, 0u, 0u, {}}, // 137 SYSTEM_RESO_KEY
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 138 SYSTEM_RESO_DAMPER_ENVELOPE_CURRENT
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 139 SYSTEM_RESO_DAMPER_ENVELOPE_TARGET
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 140 SYSTEM_RESO_DAMPER_ENVELOPE_RATE
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 141 SYSTEM_RESO_DAMPER_ENVELOPE_RATE_LINEAR_BIAS
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 142 SYSTEM_RESO_DAMPER_ENVELOPE_ATTACK_RATE
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 143 SYSTEM_RESO_RESONANCE_ENVELOPE_CURRENT
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 144 SYSTEM_RESO_RESONANCE_ENVELOPE_TARGET
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 145 SYSTEM_RESO_RESONANCE_ENVELOPE_RATE
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 146 SYSTEM_RESO_RESONANCE_ENVELOPE_RATE_LINEAR_BIAS
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 147 SYSTEM_RESO_RESONANCE_ENVELOPE_ATTACK_RATE
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 148 SYSTEM_RESO_HIGH_PASS_FILTER
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 149 SYSTEM_RESO_COMB_FILTER_WRITE_ADDRESS
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 150 SYSTEM_RESO_COMB_FILTER_READ_ADDRESS
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 151 SYSTEM_RESO_COMB_FILTER_FEEDBACK
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 152 SYSTEM_RESO_TOTAL_VOLUME_CURRENT
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 153 SYSTEM_RESO_TOTAL_VOLUME_TARGET
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 154 SYSTEM_RESO_TOTAL_VOLUME_RATE
    {1, 7, 0u, 3u, 0u, 0u, {}}, // 155 SYSTEM_FIR_TARGET
    {1, 10, 0u, 1023u, 0u, 0u, {}}, // 156 SYSTEM_FIR_ADRS
    {1, 20, 0u, 1048575u, 0u, 0u, {}}, // 157 SYSTEM_FIR_DATA
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 158 SYSTEM_MIDI_TEST_CTRL_FLAG
    {1, 8, 0u, 255u, 128u, 0u, {}}, // 159 SYSTEM_MIDI_TEST_VOL_L_OFFSET
    {1, 8, 0u, 255u, 128u, 0u, {}}, // 160 SYSTEM_MIDI_TEST_VOL_R_OFFSET
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 161 SYSTEM_SEQ_FREE_SIZE
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 162 SYSTEM_ML_FREE_SIZE
    {1, 32, 0u, 4294967295u, 196608u, 0u, {}}, // 163 SYSTEM_ML_MAX_SIZE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 164 SYSTEM_DELETE_SEQ
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 165 SYSTEM_DELETE_ML
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 166 SYSTEM_MEMORIZE_FLASH
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 167 SYSTEM_PS_CATEGORY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 168 SYSTEM_PS_MEMORY
    {1, 14, 0u, 16383u, 1u, 0u, {}}, // 169 SYSTEM_PS_NUMBER
    {4, 14, 0u, 16383u, 0u, 0u, {}}, // 170 SYSTEM_PS_BLOCK
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 171 SYSTEM_PS_INDEX
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 172 SYSTEM_PS_ID
    {2, 32, 0u, 4294967295u, 0u, 0u, {}}, // 173 SYSTEM_PARAMETER_BIT_PLACEMENT
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 174 SYSTEM_CURRENT_PS_STRUCT_SIZE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 175 SYSTEM_CURRENT_PS_EXISTENCE
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 176 SYSTEM_CURRENT_PS_SIZE
    {16, 8, 0u, 127u, 32u, 0u, {}}, // 177 SYSTEM_CURRENT_PS_NAME
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 178 SYSTEM_MAX_PS_SIZE
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 179 SYSTEM_AREA_SIZE
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 180 SYSTEM_AVAILABLE_SIZE
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 181 SYSTEM_FREE_SIZE
    {1, 14, 0u, 65535u, 0u, 0u, {}}, // 182 SYSTEM_MAX_PS_NUMBER
    {1, 2, 0u, 2u, 0u, 0u, {}}, // 183 SYSTEM_BULK_SESSION_ENABLE
    {1, 14, 0u, 16383u, 20u, 0u, {}}, // 184 SYSTEM_BULK_SESSION_ONEWAY_MIN_INTERVAL
    {1, 14, 0u, 16383u, 2048u, 0u, {}}, // 185 SYSTEM_BULK_SESSION_ONEWAY_MAX_INTERVAL
    {1, 14, 0u, 16383u, 20u, 0u, {}}, // 186 SYSTEM_BULK_SESSION_ONEWAY_CURRENT_INTERVAL
    {1, 14, 0u, 16383u, 128u, 0u, {}}, // 187 SYSTEM_BULK_SESSION_ONEWAY_MAX_DATA_LENGTH
    {1, 14, 0u, 16383u, 128u, 0u, {}}, // 188 SYSTEM_BULK_SESSION_ONEWAY_CURENT_DATA_LENGTH
    {1, 14, 0u, 16383u, 2048u, 0u, {}}, // 189 SYSTEM_BULK_SESSION_HANDSHAKE_MAX_INTERVAL
    {1, 14, 0u, 16383u, 128u, 0u, {}}, // 190 SYSTEM_BULK_SESSION_HANDSHAKE_MAX_DATA_LENGTH
    {1, 14, 0u, 16383u, 128u, 0u, {}}, // 191 SYSTEM_BULK_SESSION_HANDSHAKE_CURRNET_DATA_LENGTH
    {1, 7, 0u, 127u, 3u, 0u, {}}, // 192 SYSTEM_BULK_SESSION_HANDSHAKE_RETRY_NUMBER
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 193 SYSTEM_CLEAR_IPS_TEST_BUFFER
    {256, 7, 0u, 127u, 0u, 0u, {}}, // 194 SYSTEM_IPS_TEST_BUFFER
    {1, 7, 0u, 255u, 0u, 0u, {}}, // 195 SYSTEM_UIM_MODE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 196 SYSTEM_UIM_MODE_GET
    {1, 7, 0u, 255u, 0u, 0u, {}}, // 197 SYSTEM_UIM_SELECTED_MODE_STATE
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 198 SYSTEM_UIM_EVENT
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 199 SYSTEM_UIM_EVENT_PARAM1
    {1, 32, 0u, 4294967295u, 0u, 0u, {}}, // 200 SYSTEM_UIM_EVENT_PARAM2
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 201 SYSTEM_UIM_CURRENT_ZONE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 202 SYSTEM_UIM_RENEW_ARPEGGIO
    {4, 7, 0u, 1u, 0u, 0u, {}}, // 203 SYSTEM_UIM_TONE_EDIT_FLAG
    {4, 7, 0u, 1u, 0u, 0u, {}}, // 204 SYSTEM_UIM_ARPEGGIO_EDIT_FLAG
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 205 SYSTEM_UIM_PATCH_EDIT_FLAG
};

const ParameterAttrib PsSetupParameterAttribTable[32] = {
    PH, // 0
    PH, // 1
    PH, // 2
    PH, // 3
    PH, // 4
    PH, // 5
    PH, // 6
    PH, // 7
    PH, // 8
    PH, // 9
    PH, // 10
    PH, // 11
    PH, // 12
    PH, // 13
    PH, // 14
    PH, // 15
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 16 SETUP_MIXER_MASTER_ATTENUATE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 17 SETUP_MIXER_MASTER_SEND
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 18 SETUP_MIXER_CHORUS_ATTENUATE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 19 SETUP_MIXER_CHORUS_SEND
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 20 SETUP_MIXER_REVERB_ATTENUATE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 21 SETUP_MIXER_REVERB_SEND
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 22 SETUP_MIXER_DELAY_ATTENUATE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 23 SETUP_MIXER_DELAY_SEND
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 24 SETUP_MIXER_INSERTION_ATTENUATE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 25 SETUP_MIXER_INSERTION_SEND
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 26 SETUP_MIXER_INSERTION_RETURN
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 27 SETUP_TG_KFF_FILTER_GAIN
    {1, 2, 0u, 3u, 1u, 0u, {}}, // 28 SETUP_TG_TVF_GAIN
    {1, 3, 0u, 7u, 4u, 0u, {}}, // 29 SETUP_TG_EG_RELEASE_THRESH
    {1, 4, 0u, 15u, 15u, 0u, {}}, // 30 SETUP_MIDI_MIDI_GLOBAL_CH
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 31 SETUP_MIDI_MIDI_DEVICE_ID
};

const ParameterAttrib PsPatchParameterAttribTable[605] = {
    {1, 10, 0u, 1023u, 512u, 512u, {}}, // 0 PATCH_MASTER_FINE_TUNE
    {1, 10, 0u, 1023u, 512u, 512u, {}}, // 1 PATCH_MASTER_FINE_TUNE8
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 2 PATCH_MASTER_COARSE_TUNE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 3 PATCH_MASTER_VOLUME
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 4 PATCH_MASTER_PAN
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 5 PATCH_CHORUS_RETURN
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 6 PATCH_CHORUS_TO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 7 PATCH_CHORUS_TO_REVERB
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 8 PATCH_REVERB_RETURN
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 9 PATCH_DELAY_TO_REVERB
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 10 PATCH_DELAY_RETURN
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 11 PATCH_COMP_POSITION
    PH, // 12
    PH, // 13
    PH, // 14
    PH, // 15
    PH, // 16
    PH, // 17
    PH, // 18
    PH, // 19
    PH, // 20
    PH, // 21
    PH, // 22
    PH, // 23
    PH, // 24
    PH, // 25
    PH, // 26
    PH, // 27
    PH, // 28
    PH, // 29
    PH, // 30
    PH, // 31
    PH, // 32
    PH, // 33
    PH, // 34
    PH, // 35
    PH, // 36
    PH, // 37
    PH, // 38
    PH, // 39
    PH, // 40
    PH, // 41
    PH, // 42
    PH, // 43
    PH, // 44
    PH, // 45
    PH, // 46
    PH, // 47
    PH, // 48
    PH, // 49
    PH, // 50
    PH, // 51
    PH, // 52
    PH, // 53
    PH, // 54
    PH, // 55
    PH, // 56
    PH, // 57
    PH, // 58
    PH, // 59
    PH, // 60
    PH, // 61
    PH, // 62
    PH, // 63
    PH, // 64
    PH, // 65
    PH, // 66
    PH, // 67
    PH, // 68
    PH, // 69
    PH, // 70
    PH, // 71
    PH, // 72
    PH, // 73
    PH, // 74
    PH, // 75
    PH, // 76
    PH, // 77
    PH, // 78
    PH, // 79
    {1, 7, 0u, 3u, 1u, 0u, {}}, // 80 PATCH_SYS_CHO_TYPE
    {1, 7, 0u, 127u, 3u, 0u, {}}, // 81 PATCH_SYS_CHO_RATE
    {1, 7, 0u, 127u, 19u, 0u, {}}, // 82 PATCH_SYS_CHO_DEPTH
    {1, 7, 0u, 127u, 8u, 0u, {}}, // 83 PATCH_SYS_CHO_FEEDBACK
    {1, 7, 0u, 127u, 79u, 0u, {}}, // 84 PATCH_SYS_CHO_TONE
    {1, 20, 0u, 524287u, 65536u, 0u, {}}, // 85 PATCH_SYS_CHO_INPUT
    {1, 7, 0u, 127u, 117u, 0u, {}}, // 86 PATCH_SYS_CHO_DELAY
    PH, // 87
    PH, // 88
    PH, // 89
    PH, // 90
    PH, // 91
    PH, // 92
    PH, // 93
    PH, // 94
    PH, // 95
    {1, 7, 0u, 127u, 58u, 0u, {}}, // 96 PATCH_SYS_DEL_TIME
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 97 PATCH_SYS_DEL_RATIO_CENTER
    {1, 7, 0u, 127u, 5u, 0u, {}}, // 98 PATCH_SYS_DEL_RATIO_LEFT
    {1, 7, 0u, 127u, 5u, 0u, {}}, // 99 PATCH_SYS_DEL_RATIO_RIGHT
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 100 PATCH_SYS_DEL_LEVEL_CENTER
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 101 PATCH_SYS_DEL_LEVEL_LEFT
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 102 PATCH_SYS_DEL_LEVEL_RIGHT
    {1, 7, 0u, 127u, 32u, 0u, {}}, // 103 PATCH_SYS_DEL_FEEDBACK
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 104 PATCH_SYS_DEL_HIGH_DAMP
    {1, 7, 0u, 10u, 0u, 0u, {}}, // 105 PATCH_SYS_DEL_TEMPO_SYNC
    PH, // 106
    PH, // 107
    PH, // 108
    PH, // 109
    PH, // 110
    PH, // 111
    PH, // 112
    PH, // 113
    PH, // 114
    PH, // 115
    PH, // 116
    PH, // 117
    PH, // 118
    PH, // 119
    PH, // 120
    PH, // 121
    PH, // 122
    PH, // 123
    PH, // 124
    PH, // 125
    PH, // 126
    PH, // 127
    {1, 7, 0u, 3u, 2u, 0u, {}}, // 128 PATCH_SYS_REV_TYPE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 129 PATCH_SYS_REV_FEEDBACK
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 130 PATCH_SYS_REV_ER_LEVEL
    {1, 7, 0u, 127u, 103u, 0u, {}}, // 131 PATCH_SYS_REV_DAMP
    {1, 7, 0u, 127u, 101u, 0u, {}}, // 132 PATCH_SYS_REV_TONE
    {1, 20, 0u, 524287u, 73728u, 0u, {}}, // 133 PATCH_SYS_REV_INPUT
    PH, // 134
    PH, // 135
    PH, // 136
    PH, // 137
    PH, // 138
    PH, // 139
    PH, // 140
    PH, // 141
    PH, // 142
    PH, // 143
    PH, // 144
    PH, // 145
    PH, // 146
    PH, // 147
    PH, // 148
    PH, // 149
    PH, // 150
    PH, // 151
    PH, // 152
    PH, // 153
    PH, // 154
    PH, // 155
    PH, // 156
    PH, // 157
    PH, // 158
    PH, // 159
    {1, 7, 0u, 12u, 0u, 0u, {}}, // 160 PATCH_MAS_EQ_LOW_FREQ
    {1, 7, 0u, 24u, 12u, 12u, {}}, // 161 PATCH_MAS_EQ_LOW_GAIN
    {1, 7, 0u, 19u, 0u, 0u, {}}, // 162 PATCH_MAS_EQ_MID1_FREQ
    {1, 7, 0u, 24u, 12u, 12u, {}}, // 163 PATCH_MAS_EQ_MID1_GAIN
    {1, 7, 0u, 19u, 4u, 0u, {}}, // 164 PATCH_MAS_EQ_MID2_FREQ
    {1, 7, 0u, 24u, 12u, 12u, {}}, // 165 PATCH_MAS_EQ_MID2_GAIN
    {1, 7, 0u, 9u, 2u, 0u, {}}, // 166 PATCH_MAS_EQ_HIGH_FREQ
    {1, 7, 0u, 24u, 12u, 12u, {}}, // 167 PATCH_MAS_EQ_HIGH_GAIN
    {1, 7, 0u, 127u, 74u, 0u, {}}, // 168 PATCH_MAS_EQ_INPUT
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 169 PATCH_MAS_EQ_OUTPUT
    PH, // 170
    PH, // 171
    PH, // 172
    PH, // 173
    PH, // 174
    PH, // 175
    PH, // 176
    PH, // 177
    PH, // 178
    PH, // 179
    PH, // 180
    PH, // 181
    PH, // 182
    PH, // 183
    PH, // 184
    PH, // 185
    PH, // 186
    PH, // 187
    PH, // 188
    PH, // 189
    PH, // 190
    PH, // 191
    {1, 7, 0u, 127u, 4u, 0u, {}}, // 192 PATCH_MAS_LIM_THRESHOLD
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 193 PATCH_MAS_LIM_RATIO
    {1, 7, 0u, 127u, 53u, 0u, {}}, // 194 PATCH_MAS_LIM_LEVEL
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 195 PATCH_MAS_LIM_ATTACK
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 196 PATCH_MAS_LIM_RELEASE
    {1, 4, 0u, 15u, 15u, 0u, {}}, // 197 PATCH_SYSTEM_RESO_STRING_RESONANCE
    {1, 4, 0u, 15u, 15u, 0u, {}}, // 198 PATCH_SYSTEM_RESO_DAMPER_RESONANCE
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 199 PATCH_SYSTEM_RESO_DAMPER_RESONANCE_NOISE_ENABLE
    PH, // 200
    PH, // 201
    PH, // 202
    PH, // 203
    PH, // 204
    PH, // 205
    PH, // 206
    PH, // 207
    PH, // 208
    PH, // 209
    PH, // 210
    PH, // 211
    PH, // 212
    PH, // 213
    PH, // 214
    PH, // 215
    PH, // 216
    PH, // 217
    PH, // 218
    PH, // 219
    PH, // 220
    PH, // 221
    PH, // 222
    PH, // 223
    {1, 1, 0u, 1u, 1u, 0u, {16}}, // 224 PATCH_PART_PART_ENABLE
    {1, 14, 0u, 16383u, 0u, 0u, {16}}, // 225 PATCH_PART_TONE_NUM
    {1, 10, 0u, 1023u, 512u, 512u, {16}}, // 226 PATCH_PART_FINE_TUNE
    {1, 7, 40u, 88u, 64u, 64u, {16}}, // 227 PATCH_PART_COARSE_TUNE
    {1, 1, 0u, 1u, 1u, 0u, {16}}, // 228 PATCH_PART_SCALE_TUNE_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {16}}, // 229 PATCH_PART_RESONANCE_ENABLE
    {1, 7, 0u, 127u, 64u, 0u, {16}}, // 230 PATCH_PART_RESONANCE_RETURN_LEVEL
    {1, 7, 0u, 127u, 100u, 0u, {16}}, // 231 PATCH_PART_VOLUME
    {1, 7, 0u, 127u, 127u, 0u, {16}}, // 232 PATCH_PART_ACMP_VOLUME
    {1, 7, 0u, 127u, 64u, 64u, {16}}, // 233 PATCH_PART_PAN
    {1, 7, 0u, 127u, 0u, 0u, {16}}, // 234 PATCH_PART_CHO_SEND
    {1, 7, 0u, 127u, 40u, 0u, {16}}, // 235 PATCH_PART_REV_SEND
    {1, 7, 0u, 127u, 0u, 0u, {16}}, // 236 PATCH_PART_DEL_SEND
    {1, 7, 0u, 24u, 2u, 0u, {16}}, // 237 PATCH_PART_BEND_RANGE
    {1, 1, 0u, 1u, 0u, 0u, {16}}, // 238 PATCH_PART_DSP_BYPASS
    {1, 32, 0u, 1u, 0u, 0u, {16}}, // 239 PATCH_PART_ADDITIONAL_RESERVED_0
    {1, 32, 0u, 1u, 0u, 0u, {16}}, // 240 PATCH_PART_ADDITIONAL_RESERVED_1
    {1, 32, 0u, 1u, 0u, 0u, {16}}, // 241 PATCH_PART_ADDITIONAL_RESERVED_2
    {16, 7, 0u, 127u, 32u, 0u, {}}, // 242 PATCH_ETC_NAME
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 243 PATCH_ETC_CHANGED
    {1, 8, 0u, 255u, 0u, 0u, {4, 2}}, // 244 PATCH_ETC_KNOB_ASSIGNABLE_PARAM
    {1, 8, 0u, 255u, 0u, 0u, {4, 2}}, // 245 PATCH_ETC_KNOB_ASSIGNABLE_VALUE
    {1, 7, 0u, 127u, 0u, 0u, {4, 2}}, // 246 PATCH_ETC_KNOB_ASSIGNABLE_MIN
    {1, 7, 0u, 127u, 127u, 0u, {4, 2}}, // 247 PATCH_ETC_KNOB_ASSIGNABLE_MAX
    {1, 7, 0u, 127u, 0u, 0u, {4, 2}}, // 248 PATCH_ETC_KNOB_ASSIGNABLE_MSB
    {1, 7, 0u, 127u, 0u, 0u, {4, 2}}, // 249 PATCH_ETC_KNOB_ASSIGNABLE_LSB
    {1, 1, 0u, 1u, 0u, 0u, {4, 2}}, // 250 PATCH_ETC_KNOB_ASSIGNABLE_DATATYPE
    {1, 1, 0u, 1u, 0u, 0u, {4, 2}}, // 251 PATCH_ETC_KNOB_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG
    {1, 32, 0u, 1u, 0u, 0u, {4, 2}}, // 252 PATCH_ETC_KNOB_ASSIGNABLE_ADDITIONAL_RESERVED_1
    {1, 8, 0u, 255u, 0u, 0u, {6, 2}}, // 253 PATCH_ETC_SLIDER_ASSIGNABLE_PARAM
    {1, 8, 0u, 255u, 0u, 0u, {6, 2}}, // 254 PATCH_ETC_SLIDER_ASSIGNABLE_VALUE
    {1, 7, 0u, 127u, 0u, 0u, {6, 2}}, // 255 PATCH_ETC_SLIDER_ASSIGNABLE_MIN
    {1, 7, 0u, 127u, 127u, 0u, {6, 2}}, // 256 PATCH_ETC_SLIDER_ASSIGNABLE_MAX
    {1, 7, 0u, 127u, 0u, 0u, {6, 2}}, // 257 PATCH_ETC_SLIDER_ASSIGNABLE_MSB
    {1, 7, 0u, 127u, 0u, 0u, {6, 2}}, // 258 PATCH_ETC_SLIDER_ASSIGNABLE_LSB
    {1, 1, 0u, 1u, 0u, 0u, {6, 2}}, // 259 PATCH_ETC_SLIDER_ASSIGNABLE_DATATYPE
    {1, 1, 0u, 1u, 0u, 0u, {6, 2}}, // 260 PATCH_ETC_SLIDER_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG
    {1, 32, 0u, 1u, 0u, 0u, {6, 2}}, // 261 PATCH_ETC_SLIDER_ASSIGNABLE_ADDITIONAL_RESERVED_1
    {1, 8, 0u, 255u, 0u, 0u, {2}}, // 262 PATCH_ETC_MODULATION_ASSIGNABLE_PARAM
    {1, 8, 0u, 255u, 0u, 0u, {2}}, // 263 PATCH_ETC_MODULATION_ASSIGNABLE_VALUE
    {1, 7, 0u, 127u, 0u, 0u, {2}}, // 264 PATCH_ETC_MODULATION_ASSIGNABLE_MIN
    {1, 7, 0u, 127u, 127u, 0u, {2}}, // 265 PATCH_ETC_MODULATION_ASSIGNABLE_MAX
    {1, 7, 0u, 127u, 0u, 0u, {2}}, // 266 PATCH_ETC_MODULATION_ASSIGNABLE_MSB
    {1, 7, 0u, 127u, 0u, 0u, {2}}, // 267 PATCH_ETC_MODULATION_ASSIGNABLE_LSB
    {1, 1, 0u, 1u, 0u, 0u, {2}}, // 268 PATCH_ETC_MODULATION_ASSIGNABLE_DATATYPE
    {1, 1, 0u, 1u, 0u, 0u, {2}}, // 269 PATCH_ETC_MODULATION_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG
    {1, 32, 0u, 1u, 0u, 0u, {2}}, // 270 PATCH_ETC_MODULATION_ASSIGNABLE_ADDITIONAL_RESERVED_1
    {1, 8, 20u, 255u, 120u, 0u, {}}, // 271 PATCH_ETC_TEMPO
    {1, 32, 0u, 999u, 0u, 0u, {}}, // 272 PATCH_ETC_PHRASE_SEQ_NUMBER
    {1, 4, 0u, 7u, 2u, 0u, {}}, // 273 PATCH_ETC_HAMMER_RESPONSE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 274 PATCH_ETC_ZONE_ZONE_ENABLE
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 275 PATCH_ETC_ZONE_KEYRANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {4}}, // 276 PATCH_ETC_ZONE_KEYRANGE_HI
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 277 PATCH_ETC_ZONE_VELRANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {4}}, // 278 PATCH_ETC_ZONE_VELRANGE_HI
    {1, 7, 0u, 24u, 2u, 0u, {4}}, // 279 PATCH_ETC_ZONE_BENDRANGE_LOW
    {1, 7, 0u, 24u, 2u, 0u, {4}}, // 280 PATCH_ETC_ZONE_BENDRANGE_HI
    {1, 7, 62u, 66u, 64u, 64u, {4}}, // 281 PATCH_ETC_ZONE_OCTAVESHIFT
    {1, 7, 52u, 76u, 64u, 64u, {4}}, // 282 PATCH_ETC_ZONE_TRANSPOSE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 283 PATCH_ETC_ZONE_KNOB1_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 284 PATCH_ETC_ZONE_KNOB2_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 285 PATCH_ETC_ZONE_KNOB3_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 286 PATCH_ETC_ZONE_KNOB4_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 287 PATCH_ETC_ZONE_SLIDER1_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 288 PATCH_ETC_ZONE_SLIDER2_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 289 PATCH_ETC_ZONE_SLIDER3_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 290 PATCH_ETC_ZONE_SLIDER4_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 291 PATCH_ETC_ZONE_SLIDER5_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 292 PATCH_ETC_ZONE_SLIDER6_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 293 PATCH_ETC_ZONE_PEDAL1_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 294 PATCH_ETC_ZONE_PEDAL2_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 295 PATCH_ETC_ZONE_BENDER_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 296 PATCH_ETC_ZONE_WHEEL_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 297 PATCH_ETC_ZONE_ARPEGGIO_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 298 PATCH_ETC_ZONE_PHRASE_ENABLE
    {1, 2, 0u, 2u, 0u, 0u, {4}}, // 299 PATCH_ETC_ZONE_PROGBANK_MIDI_OUT
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 300 PATCH_ETC_ZONE_PROGBANK_BANK_MSB
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 301 PATCH_ETC_ZONE_PROGBANK_BANK_LSB
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 302 PATCH_ETC_ZONE_PROGBANK_PROGRAM_CHANGE
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 303 PATCH_ETC_ZONE_ARPEGGIO_TARGET
    {1, 8, 0u, 128u, 60u, 0u, {4}}, // 304 PATCH_ETC_ZONE_ARPEGGIO_ORIGINAL_KEY
    {1, 8, 0u, 199u, 0u, 0u, {4}}, // 305 PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER
    {1, 10, 0u, 999u, 0u, 0u, {4}}, // 306 PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER
    {1, 8, 0u, 255u, 0u, 0u, {4, 200}}, // 307 PATCH_ETC_ZONE_ARPEGGIO_DATA_ARP_DATA
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 308 PATCH_ETC_ZONE_TONEDATA_SAVED
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 309 PATCH_ETC_ZONE_ARPDATA_SAVED
    {1, 32, 0u, 1u, 0u, 0u, {4}}, // 310 PATCH_ETC_ZONE_ADDITIONAL_RESERVED_0
    {1, 32, 0u, 1u, 0u, 0u, {4}}, // 311 PATCH_ETC_ZONE_ADDITIONAL_RESERVED_1
    {1, 32, 0u, 1u, 0u, 0u, {4}}, // 312 PATCH_ETC_ZONE_ADDITIONAL_RESERVED_2
    {1, 32, 0u, 2u, 0u, 0u, {}}, // 313 PATCH_ETC_ADDITIONAL_ARPEGGIO_HOLD
    PH, // 314
    PH, // 315
    {1, 7, 0u, 15u, 0u, 0u, {16}}, // 316 PATCH_ETC_MIDI_OUTCH
    {1, 7, 0u, 16u, 1u, 1u, {16}}, // 317 PATCH_ETC_MIDI_INCH
    {1, 1, 0u, 1u, 1u, 0u, {16}}, // 318 PATCH_ETC_MIDI_GENOUT
    {1, 1, 0u, 1u, 1u, 0u, {16}}, // 319 PATCH_ETC_MIDI_MIDIOUT
    {1, 1, 0u, 1u, 1u, 0u, {16}}, // 320 PATCH_ETC_MIDI_USBOUT
    {1, 7, 0u, 127u, 127u, 0u, {2}}, // 321 PATCH_ETC_PEDAL_ON_VALUE
    {1, 7, 0u, 127u, 127u, 0u, {2}}, // 322 PATCH_ETC_PEDAL_ON_RATE
    {1, 7, 0u, 127u, 0u, 0u, {2}}, // 323 PATCH_ETC_PEDAL_OFF_VALUE
    {1, 7, 0u, 127u, 127u, 0u, {2}}, // 324 PATCH_ETC_PEDAL_OFF_RATE
    {1, 8, 0u, 255u, 0u, 0u, {2, 2}}, // 325 PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_PARAM
    {1, 8, 0u, 255u, 0u, 0u, {2, 2}}, // 326 PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_VALUE
    {1, 7, 0u, 127u, 0u, 0u, {2, 2}}, // 327 PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MIN
    {1, 7, 0u, 127u, 127u, 0u, {2, 2}}, // 328 PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MAX
    {1, 7, 0u, 127u, 0u, 0u, {2, 2}}, // 329 PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MSB
    {1, 7, 0u, 127u, 0u, 0u, {2, 2}}, // 330 PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_LSB
    {1, 1, 0u, 1u, 0u, 0u, {2, 2}}, // 331 PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_DATATYPE
    {1, 1, 0u, 1u, 0u, 0u, {2, 2}}, // 332 PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG
    {1, 32, 0u, 1u, 0u, 0u, {2, 2}}, // 333 PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_ADDITIONAL_RESERVED_1
    {16, 7, 0u, 127u, 32u, 0u, {4}}, // 334 PATCH_TONE_NAME
    {1, 4, 0u, 15u, 0u, 0u, {4}}, // 335 PATCH_TONE_KEYON_TIMBRE_TYPE
    {1, 14, 0u, 16383u, 0u, 0u, {4}}, // 336 PATCH_TONE_KEYON_TIMBRE_NUM
    {1, 7, 0u, 127u, 127u, 64u, {4}}, // 337 PATCH_TONE_KEYON_PRONOUNCE_KFF_TOUCH_SENS
    {1, 7, 0u, 127u, 127u, 64u, {4}}, // 338 PATCH_TONE_KEYON_PRONOUNCE_TVF_TOUCH_SENS
    {1, 7, 0u, 127u, 127u, 64u, {4}}, // 339 PATCH_TONE_KEYON_PRONOUNCE_TVA_TOUCH_SENS
    {1, 8, 0u, 255u, 128u, 128u, {4, 3}}, // 340 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {4, 3}}, // 341 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {4}}, // 342 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_CUTOFF
    {1, 8, 0u, 255u, 128u, 128u, {4}}, // 343 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_GAIN
    {1, 8, 0u, 255u, 128u, 128u, {4, 7}}, // 344 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {4, 7}}, // 345 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {4}}, // 346 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_CUTOFF
    {1, 8, 0u, 255u, 128u, 128u, {4}}, // 347 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_RESONANCE
    {1, 7, 0u, 127u, 127u, 0u, {4}}, // 348 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH
    {1, 8, 0u, 255u, 128u, 128u, {4, 7}}, // 349 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {4, 7}}, // 350 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {4, 7}}, // 351 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {4, 7}}, // 352 PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE
    {1, 4, 0u, 15u, 0u, 0u, {4}}, // 353 PATCH_TONE_KEYOFF_TIMBRE_TYPE
    {1, 14, 0u, 16383u, 0u, 0u, {4}}, // 354 PATCH_TONE_KEYOFF_TIMBRE_NUM
    {1, 7, 0u, 127u, 127u, 64u, {4}}, // 355 PATCH_TONE_KEYOFF_PRONOUNCE_KFF_TOUCH_SENS
    {1, 7, 0u, 127u, 127u, 64u, {4}}, // 356 PATCH_TONE_KEYOFF_PRONOUNCE_TVF_TOUCH_SENS
    {1, 7, 0u, 127u, 127u, 64u, {4}}, // 357 PATCH_TONE_KEYOFF_PRONOUNCE_TVA_TOUCH_SENS
    {1, 8, 0u, 255u, 128u, 128u, {4, 3}}, // 358 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {4, 3}}, // 359 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {4}}, // 360 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_CUTOFF
    {1, 8, 0u, 255u, 128u, 128u, {4}}, // 361 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_GAIN
    {1, 8, 0u, 255u, 128u, 128u, {4, 7}}, // 362 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {4, 7}}, // 363 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {4}}, // 364 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_CUTOFF
    {1, 8, 0u, 255u, 128u, 128u, {4}}, // 365 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_RESONANCE
    {1, 7, 0u, 127u, 127u, 0u, {4}}, // 366 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH
    {1, 8, 0u, 255u, 128u, 128u, {4, 7}}, // 367 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {4, 7}}, // 368 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {4, 7}}, // 369 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {4, 7}}, // 370 PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_RATE
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 371 PATCH_TONE_TRIGGER_PRONOUNCE
    {1, 2, 0u, 2u, 0u, 0u, {4}}, // 372 PATCH_TONE_KEYOFF_VELOCITY_SELECTOR
    {1, 3, 2u, 6u, 4u, 4u, {4}}, // 373 PATCH_TONE_OCT_SHIFT
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 374 PATCH_TONE_LINE_SELECT
    {1, 7, 0u, 127u, 100u, 0u, {4}}, // 375 PATCH_TONE_LEVEL
    {1, 7, 0u, 127u, 2u, 0u, {4}}, // 376 PATCH_TONE_TVA_KEYOFF_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 64u, {4}}, // 377 PATCH_TONE_TVA_RATE_KEYOFF_DEPTH
    {1, 7, 0u, 127u, 2u, 0u, {4}}, // 378 PATCH_TONE_TVF_KEYOFF_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 64u, {4}}, // 379 PATCH_TONE_TVF_RATE_KEYOFF_DEPTH
    {1, 7, 0u, 127u, 2u, 0u, {4}}, // 380 PATCH_TONE_KFF_KEYOFF_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 64u, {4}}, // 381 PATCH_TONE_KFF_RATE_KEYOFF_DEPTH
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 382 PATCH_TONE_SYS_FX_SEND_OVERRIDE
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 383 PATCH_TONE_SYS_FX_SEND_CHO_SEND
    {1, 7, 0u, 127u, 40u, 0u, {4}}, // 384 PATCH_TONE_SYS_FX_SEND_REV_SEND
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 385 PATCH_TONE_SYS_FX_SEND_DEL_SEND
    {1, 4, 0u, 15u, 15u, 0u, {4}}, // 386 PATCH_TONE_LFO_VIB_WAVE
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 387 PATCH_TONE_LFO_VIB_RATE
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 388 PATCH_TONE_LFO_VIB_AUTO_DELAY
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 389 PATCH_TONE_LFO_VIB_AUTO_RISE
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 390 PATCH_TONE_LFO_VIB_AUTO_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {4}}, // 391 PATCH_TONE_LFO_VIB_MOD_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {4}}, // 392 PATCH_TONE_LFO_VIB_AFTER_DEPTH
    {1, 4, 0u, 15u, 15u, 0u, {4}}, // 393 PATCH_TONE_LFO_LFO_WAVE
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 394 PATCH_TONE_LFO_LFO_RATE
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 395 PATCH_TONE_LFO_LFO_FIL_AUTO_DELAY
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 396 PATCH_TONE_LFO_LFO_FIL_AUTO_RISE
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 397 PATCH_TONE_LFO_LFO_FIL_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 398 PATCH_TONE_LFO_LFO_FIL_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 399 PATCH_TONE_LFO_LFO_FIL_AFTER_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 400 PATCH_TONE_LFO_LFO_AMP_AUTO_DELAY
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 401 PATCH_TONE_LFO_LFO_AMP_AUTO_RISE
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 402 PATCH_TONE_LFO_LFO_AMP_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 403 PATCH_TONE_LFO_LFO_AMP_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {4}}, // 404 PATCH_TONE_LFO_LFO_AMP_AFTER_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 405 PATCH_TONE_EXTTBL_NUM
    {1, 4, 0u, 15u, 0u, 0u, {4}}, // 406 PATCH_TONE_EXTTBL_TYPE
    {1, 4, 0u, 15u, 0u, 0u, {4}}, // 407 PATCH_TONE_STRETCH_TUNING
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 408 PATCH_TONE_CHANGED
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 409 PATCH_TONE_DYNAMIC_PANNING
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 410 PATCH_TONE_DSPPAN
    {16, 7, 0u, 127u, 32u, 0u, {4}}, // 411 PATCH_TONE_DSP_NAME
    {1, 14, 0u, 16383u, 0u, 0u, {4}}, // 412 PATCH_TONE_DSP_ALGORITHM
    {32, 7, 0u, 127u, 64u, 0u, {4}}, // 413 PATCH_TONE_DSP_PARAMETER7
    {16, 32, 0u, 4294967295u, 0u, 0u, {4}}, // 414 PATCH_TONE_DSP_PARAMETER16
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 415 PATCH_TONE_ACOUSTIC_SIM_HAMMER_RESPONSE_ENABLE
    {1, 4, 0u, 3u, 1u, 0u, {4}}, // 416 PATCH_TONE_ACOUSTIC_SIM_HAMMER_RESPONSE_TABLE
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 417 PATCH_TONE_ACOUSTIC_SIM_HAMMER_TOUCH_TABLE
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 418 PATCH_TONE_ACOUSTIC_SIM_LID_SIMULATOR_ENABLE
    {1, 4, 0u, 9u, 0u, 0u, {4}}, // 419 PATCH_TONE_ACOUSTIC_SIM_LID_SIMULATOR_TABLE
    {1, 7, 0u, 127u, 100u, 0u, {4}}, // 420 PATCH_TONE_ACOUSTIC_SIM_LID_SIMULATOR_DEPTH
    {1, 2, 0u, 3u, 0u, 0u, {4}}, // 421 PATCH_TONE_ACOUSTIC_SIM_RESONATOR_NUMBER
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 422 PATCH_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 423 PATCH_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE
    {1, 7, 0u, 127u, 100u, 0u, {4}}, // 424 PATCH_TONE_ACOUSTIC_SIM_DAMPER_RESO_DEPTH
    {1, 7, 0u, 127u, 100u, 0u, {4}}, // 425 PATCH_TONE_ACOUSTIC_SIM_STRING_RESO_DEPTH
    {1, 1, 0u, 1u, 1u, 0u, {4}}, // 426 PATCH_TONE_ACOUSTIC_SIM_DAMPER_RESO_NOISE_ENABLE
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 427 PATCH_TONE_ADDITIONAL_PORTAMENTO_TIME
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 428 PATCH_TONE_ADDITIONAL_PORTAMENTO_ONOFF
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 429 PATCH_TONE_ADDITIONAL_LEGATO_ONOFF
    {1, 1, 0u, 1u, 0u, 0u, {4}}, // 430 PATCH_TONE_ADDITIONAL_MONOMODE_ONOFF
    {1, 4, 0u, 15u, 0u, 0u, {4}}, // 431 PATCH_TONE_ADDITIONAL_DATA_VERSION
    {1, 16, 0u, 1u, 0u, 0u, {4}}, // 432 PATCH_TONE_ADDITIONAL_RESERVED_0
    {1, 32, 0u, 1u, 0u, 0u, {4}}, // 433 PATCH_TONE_ADDITIONAL_RESERVED_1
    {1, 32, 0u, 1u, 0u, 0u, {4}}, // 434 PATCH_TONE_ADDITIONAL_RESERVED_2
    {1, 32, 0u, 1u, 0u, 0u, {4}}, // 435 PATCH_TONE_ADDITIONAL_RESERVED_3
    {1, 32, 0u, 1u, 0u, 0u, {4}}, // 436 PATCH_TONE_ADDITIONAL_RESERVED_4
    {1, 1, 0u, 1u, 1u, 0u, {2, 6}}, // 437 PATCH_LAYERTONE_OSC_ONOFF
    {1, 16, 0u, 65535u, 0u, 0u, {2, 6}}, // 438 PATCH_LAYERTONE_OSC_SPLIT_NUMBER
    {1, 16, 0u, 65535u, 0u, 0u, {2, 6}}, // 439 PATCH_LAYERTONE_OSC_SPLIT_UI_NUMBER
    {1, 1, 0u, 1u, 0u, 0u, {2, 6}}, // 440 PATCH_LAYERTONE_OSC_PRONOUNCIATION_KEYOFF
    {1, 7, 0u, 127u, 0u, 0u, {2, 6}}, // 441 PATCH_LAYERTONE_OSC_KEY_RANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {2, 6}}, // 442 PATCH_LAYERTONE_OSC_KEY_RANGE_HIGH
    {1, 7, 0u, 127u, 0u, 0u, {2, 6}}, // 443 PATCH_LAYERTONE_OSC_VELOCITY_RANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {2, 6}}, // 444 PATCH_LAYERTONE_OSC_VELOCITY_RANGE_HIGH
    {1, 1, 0u, 1u, 1u, 0u, {2, 6}}, // 445 PATCH_LAYERTONE_OSC_DSP
    {1, 7, 0u, 127u, 127u, 0u, {2, 6}}, // 446 PATCH_LAYERTONE_OSC_REVERB_SEND
    {1, 7, 0u, 127u, 127u, 0u, {2, 6}}, // 447 PATCH_LAYERTONE_OSC_CHORUS_SEND
    {1, 7, 0u, 127u, 127u, 0u, {2, 6}}, // 448 PATCH_LAYERTONE_OSC_DELAY_SEND
    {1, 8, 0u, 255u, 127u, 0u, {2, 6}}, // 449 PATCH_LAYERTONE_OSC_PITCH_LFO_LAYER_DEPTH
    {1, 8, 0u, 255u, 127u, 0u, {2, 6}}, // 450 PATCH_LAYERTONE_OSC_FILTER_LFO_LAYER_DEPTH
    {1, 8, 0u, 255u, 127u, 0u, {2, 6}}, // 451 PATCH_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {2, 6}}, // 452 PATCH_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_KEY
    {1, 16, 0u, 65535u, 0u, 0u, {2, 6}}, // 453 PATCH_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT
    {1, 3, 2u, 6u, 4u, 4u, {2, 6}}, // 454 PATCH_LAYERTONE_OSC_PITCH_OCTAVE_SHIFT
    {1, 8, 0u, 255u, 192u, 128u, {2, 6}}, // 455 PATCH_LAYERTONE_OSC_PITCH_KEY_FOLLOW
    {1, 7, 0u, 127u, 60u, 0u, {2, 6}}, // 456 PATCH_LAYERTONE_OSC_PITCH_KEY_FOLLOW_BASE
    {1, 15, 0u, 511u, 256u, 256u, {2, 6, 4}}, // 457 PATCH_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL
    {1, 7, 0u, 127u, 0u, 0u, {2, 6, 4}}, // 458 PATCH_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME
    {1, 5, 0u, 24u, 12u, 12u, {2, 6}}, // 459 PATCH_LAYERTONE_OSC_PITCH_SPLIT_SHIFT
    {1, 3, 0u, 4u, 0u, 0u, {2, 6}}, // 460 PATCH_LAYERTONE_OSC_FILTER_TYPE
    {1, 7, 0u, 127u, 127u, 0u, {2, 6}}, // 461 PATCH_LAYERTONE_OSC_FILTER_CUTOFF
    {1, 7, 0u, 127u, 0u, 0u, {2, 6}}, // 462 PATCH_LAYERTONE_OSC_FILTER_RESONANCE
    {1, 7, 0u, 127u, 127u, 64u, {2, 6}}, // 463 PATCH_LAYERTONE_OSC_FILTER_TOUCH_SENSITIVITY
    {1, 8, 0u, 255u, 128u, 128u, {2, 6}}, // 464 PATCH_LAYERTONE_OSC_FILTER_KEY_FOLLOW
    {1, 7, 0u, 127u, 60u, 0u, {2, 6}}, // 465 PATCH_LAYERTONE_OSC_FILTER_KEY_FOLLOW_BASE
    {1, 7, 0u, 127u, 127u, 0u, {2, 6}}, // 466 PATCH_LAYERTONE_OSC_FILTER_ENVELOPE_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {2, 6, 7}}, // 467 PATCH_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL
    {1, 7, 0u, 127u, 0u, 0u, {2, 6, 7}}, // 468 PATCH_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME
    {1, 7, 0u, 127u, 100u, 0u, {2, 6}}, // 469 PATCH_LAYERTONE_OSC_AMP_VOLUME
    {1, 7, 0u, 127u, 64u, 64u, {2, 6}}, // 470 PATCH_LAYERTONE_OSC_AMP_PAN
    {1, 7, 0u, 127u, 127u, 64u, {2, 6}}, // 471 PATCH_LAYERTONE_OSC_AMP_TOUCH_SENSITIVITY
    {1, 8, 0u, 255u, 128u, 128u, {2, 6}}, // 472 PATCH_LAYERTONE_OSC_AMP_KEY_FOLLOW
    {1, 7, 0u, 127u, 60u, 0u, {2, 6}}, // 473 PATCH_LAYERTONE_OSC_AMP_KEY_FOLLOW_BASE
    {1, 7, 0u, 127u, 0u, 0u, {2, 6, 7}}, // 474 PATCH_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL
    {1, 7, 0u, 127u, 0u, 0u, {2, 6, 7}}, // 475 PATCH_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME
    {1, 8, 0u, 255u, 128u, 128u, {2, 6}}, // 476 PATCH_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW
    {1, 7, 0u, 127u, 60u, 0u, {2, 6}}, // 477 PATCH_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE
    {1, 8, 0u, 255u, 128u, 128u, {2, 6}}, // 478 PATCH_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW
    {1, 7, 0u, 127u, 60u, 0u, {2, 6}}, // 479 PATCH_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE
    {1, 7, 0u, 127u, 100u, 0u, {2}}, // 480 PATCH_LAYERTONE_VOLUME
    {1, 5, 0u, 31u, 0u, 0u, {2}}, // 481 PATCH_LAYERTONE_DETUNE_NUMBER
    {3, 1, 0u, 1u, 0u, 0u, {2}}, // 482 PATCH_LAYERTONE_PITCH_LOCK
    {1, 4, 0u, 15u, 0u, 0u, {2}}, // 483 PATCH_LAYERTONE_LFO_VIB_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {2}}, // 484 PATCH_LAYERTONE_LFO_VIB_RATE
    {1, 7, 0u, 127u, 0u, 0u, {2}}, // 485 PATCH_LAYERTONE_LFO_VIB_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {2}}, // 486 PATCH_LAYERTONE_LFO_VIB_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {2}}, // 487 PATCH_LAYERTONE_LFO_VIB_AUTO_DEPTH
    {1, 7, 0u, 127u, 72u, 0u, {2}}, // 488 PATCH_LAYERTONE_LFO_VIB_MOD_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {2}}, // 489 PATCH_LAYERTONE_LFO_VIB_AFTER_DEPTH
    {1, 4, 0u, 15u, 0u, 0u, {2}}, // 490 PATCH_LAYERTONE_LFO_LFO_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {2}}, // 491 PATCH_LAYERTONE_LFO_LFO_RATE
    {1, 7, 0u, 127u, 0u, 0u, {2}}, // 492 PATCH_LAYERTONE_LFO_LFO_FIL_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {2}}, // 493 PATCH_LAYERTONE_LFO_LFO_FIL_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {2}}, // 494 PATCH_LAYERTONE_LFO_LFO_FIL_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {2}}, // 495 PATCH_LAYERTONE_LFO_LFO_FIL_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {2}}, // 496 PATCH_LAYERTONE_LFO_LFO_FIL_AFTER_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {2}}, // 497 PATCH_LAYERTONE_LFO_LFO_AMP_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {2}}, // 498 PATCH_LAYERTONE_LFO_LFO_AMP_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {2}}, // 499 PATCH_LAYERTONE_LFO_LFO_AMP_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {2}}, // 500 PATCH_LAYERTONE_LFO_LFO_AMP_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {2}}, // 501 PATCH_LAYERTONE_LFO_LFO_AMP_AFTER_DEPTH
    {1, 32, 0u, 1u, 0u, 0u, {2}}, // 502 PATCH_LAYERTONE_ADDITIONAL_RESERVED_0
    {1, 7, 0u, 127u, 0u, 0u, {128}}, // 503 PATCH_DRUM_INSTRUMENTS_ASSIGN_GROUP
    {1, 2, 0u, 2u, 0u, 0u, {128}}, // 504 PATCH_DRUM_INSTRUMENTS_LINE_SELECT
    {1, 1, 0u, 1u, 0u, 0u, {128}}, // 505 PATCH_DRUM_INSTRUMENTS_RX_NOTEOFF
    {1, 16, 0u, 65535u, 0u, 0u, {128}}, // 506 PATCH_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 507 PATCH_DRUM_INSTRUMENTS_TVF_CUTOFF
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 508 PATCH_DRUM_INSTRUMENTS_TVF_RESONANCE
    {1, 7, 0u, 127u, 127u, 0u, {128}}, // 509 PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_DEPTH
    {1, 8, 0u, 255u, 128u, 0u, {128}}, // 510 PATCH_DRUM_INSTRUMENTS_VOLUME
    {1, 7, 0u, 127u, 64u, 64u, {128}}, // 511 PATCH_DRUM_INSTRUMENTS_PAN
    {1, 7, 0u, 127u, 0u, 0u, {128}}, // 512 PATCH_DRUM_INSTRUMENTS_CHORUS_SEND
    {1, 7, 0u, 127u, 40u, 0u, {128}}, // 513 PATCH_DRUM_INSTRUMENTS_REVERB_SEND
    {1, 7, 0u, 127u, 0u, 0u, {128}}, // 514 PATCH_DRUM_INSTRUMENTS_DELAY_SEND
    {1, 1, 0u, 1u, 1u, 0u, {128}}, // 515 PATCH_DRUM_INSTRUMENTS_DSP
    {1, 14, 0u, 16383u, 0u, 0u, {128}}, // 516 PATCH_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER
    {1, 8, 0u, 255u, 128u, 128u, {128, 3}}, // 517 PATCH_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {128, 3}}, // 518 PATCH_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 519 PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_INIT_LEVEL
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 520 PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_TIME
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 521 PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_LEVEL
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 522 PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_TIME
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 523 PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_LEVEL
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 524 PATCH_DRUM_INSTRUMENTS_TVA_ENVELOPE_INIT_LEVEL
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 525 PATCH_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_TIME
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 526 PATCH_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_LEVEL
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 527 PATCH_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_TIME
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 528 PATCH_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL
    {1, 8, 0u, 1u, 0u, 0u, {128}}, // 529 PATCH_DRUM_INSTRUMENTS_ADDITIONAL_RESERVED_0
    {1, 7, 0u, 127u, 127u, 0u, {128, 4}}, // 530 PATCH_DRUM_INSTRUMENTS_SPLITS_RANGE_TOP
    {1, 14, 0u, 16383u, 0u, 0u, {128, 4}}, // 531 PATCH_DRUM_INSTRUMENTS_SPLITS_NUMBER
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 532 PATCH_DRUM_ADDITIONAL_RESERVED_0
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 533 PATCH_DRUM_LFO_VIB_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 534 PATCH_DRUM_LFO_VIB_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 535 PATCH_DRUM_LFO_VIB_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 536 PATCH_DRUM_LFO_VIB_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 537 PATCH_DRUM_LFO_VIB_AUTO_DEPTH
    {1, 7, 0u, 127u, 72u, 0u, {}}, // 538 PATCH_DRUM_LFO_VIB_MOD_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {}}, // 539 PATCH_DRUM_LFO_VIB_AFTER_DEPTH
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 540 PATCH_DRUM_LFO_LFO_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 541 PATCH_DRUM_LFO_LFO_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 542 PATCH_DRUM_LFO_LFO_FIL_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 543 PATCH_DRUM_LFO_LFO_FIL_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 544 PATCH_DRUM_LFO_LFO_FIL_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 545 PATCH_DRUM_LFO_LFO_FIL_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 546 PATCH_DRUM_LFO_LFO_FIL_AFTER_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 547 PATCH_DRUM_LFO_LFO_AMP_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 548 PATCH_DRUM_LFO_LFO_AMP_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 549 PATCH_DRUM_LFO_LFO_AMP_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 550 PATCH_DRUM_LFO_LFO_AMP_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 551 PATCH_DRUM_LFO_LFO_AMP_AFTER_DEPTH
    PH, // 552
    PH, // 553
    PH, // 554
    PH, // 555
    PH, // 556
    PH, // 557
    PH, // 558
    PH, // 559
    PH, // 560
    PH, // 561
    PH, // 562
    PH, // 563
    PH, // 564
    PH, // 565
    PH, // 566
    PH, // 567
    PH, // 568
    PH, // 569
    PH, // 570
    PH, // 571
    PH, // 572
    PH, // 573
    PH, // 574
    PH, // 575
    PH, // 576
    PH, // 577
    PH, // 578
    PH, // 579
    PH, // 580
    PH, // 581
    PH, // 582
    PH, // 583
    PH, // 584
    PH, // 585
    PH, // 586
    PH, // 587
    PH, // 588
    PH, // 589
    PH, // 590
    PH, // 591
    PH, // 592
    PH, // 593
    PH, // 594
    PH, // 595
    PH, // 596
    PH, // 597
    PH, // 598
    PH, // 599
    {1, 4, 0u, 15u, 8u, 0u, {}}, // 600 PATCH_ETC_ADDITIONAL_DAMPER_RESONANCE_NOISE_VOLUME
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 601 PATCH_ETC_ADDITIONAL_DATA_VERSION
    {1, 8, 0u, 1u, 0u, 0u, {}}, // 602 PATCH_ETC_ADDITIONAL_RESERVED_0
    {1, 16, 0u, 1u, 0u, 0u, {}}, // 603 PATCH_ETC_ADDITIONAL_RESERVED_1
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 604 PATCH_ETC_ADDITIONAL_RESERVED_2
};

const ParameterAttrib PsToneParameterAttribTable[103] = {
    {16, 7, 0u, 127u, 32u, 0u, {}}, // 0 TONE_TONE_NAME
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 1 TONE_TONE_KEYON_TIMBRE_TYPE
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 2 TONE_TONE_KEYON_TIMBRE_NUM
    {1, 7, 0u, 127u, 127u, 64u, {}}, // 3 TONE_TONE_KEYON_PRONOUNCE_KFF_TOUCH_SENS
    {1, 7, 0u, 127u, 127u, 64u, {}}, // 4 TONE_TONE_KEYON_PRONOUNCE_TVF_TOUCH_SENS
    {1, 7, 0u, 127u, 127u, 64u, {}}, // 5 TONE_TONE_KEYON_PRONOUNCE_TVA_TOUCH_SENS
    {1, 8, 0u, 255u, 128u, 128u, {3}}, // 6 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {3}}, // 7 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 8 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_CUTOFF
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 9 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_GAIN
    {1, 8, 0u, 255u, 128u, 128u, {7}}, // 10 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {7}}, // 11 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 12 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_CUTOFF
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 13 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_RESONANCE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 14 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH
    {1, 8, 0u, 255u, 128u, 128u, {7}}, // 15 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {7}}, // 16 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {7}}, // 17 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {7}}, // 18 TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 19 TONE_TONE_KEYOFF_TIMBRE_TYPE
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 20 TONE_TONE_KEYOFF_TIMBRE_NUM
    {1, 7, 0u, 127u, 127u, 64u, {}}, // 21 TONE_TONE_KEYOFF_PRONOUNCE_KFF_TOUCH_SENS
    {1, 7, 0u, 127u, 127u, 64u, {}}, // 22 TONE_TONE_KEYOFF_PRONOUNCE_TVF_TOUCH_SENS
    {1, 7, 0u, 127u, 127u, 64u, {}}, // 23 TONE_TONE_KEYOFF_PRONOUNCE_TVA_TOUCH_SENS
    {1, 8, 0u, 255u, 128u, 128u, {3}}, // 24 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {3}}, // 25 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 26 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_CUTOFF
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 27 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_GAIN
    {1, 8, 0u, 255u, 128u, 128u, {7}}, // 28 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {7}}, // 29 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 30 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_CUTOFF
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 31 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_RESONANCE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 32 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH
    {1, 8, 0u, 255u, 128u, 128u, {7}}, // 33 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {7}}, // 34 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_RATE
    {1, 8, 0u, 255u, 128u, 128u, {7}}, // 35 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {7}}, // 36 TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_RATE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 37 TONE_TONE_TRIGGER_PRONOUNCE
    {1, 2, 0u, 2u, 0u, 0u, {}}, // 38 TONE_TONE_KEYOFF_VELOCITY_SELECTOR
    {1, 3, 2u, 6u, 4u, 4u, {}}, // 39 TONE_TONE_OCT_SHIFT
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 40 TONE_TONE_LINE_SELECT
    {1, 7, 0u, 127u, 100u, 0u, {}}, // 41 TONE_TONE_LEVEL
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 42 TONE_TONE_TVA_KEYOFF_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 64u, {}}, // 43 TONE_TONE_TVA_RATE_KEYOFF_DEPTH
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 44 TONE_TONE_TVF_KEYOFF_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 64u, {}}, // 45 TONE_TONE_TVF_RATE_KEYOFF_DEPTH
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 46 TONE_TONE_KFF_KEYOFF_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 64u, {}}, // 47 TONE_TONE_KFF_RATE_KEYOFF_DEPTH
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 48 TONE_TONE_SYS_FX_SEND_OVERRIDE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 49 TONE_TONE_SYS_FX_SEND_CHO_SEND
    {1, 7, 0u, 127u, 40u, 0u, {}}, // 50 TONE_TONE_SYS_FX_SEND_REV_SEND
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 51 TONE_TONE_SYS_FX_SEND_DEL_SEND
    {1, 4, 0u, 15u, 15u, 0u, {}}, // 52 TONE_TONE_LFO_VIB_WAVE
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 53 TONE_TONE_LFO_VIB_RATE
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 54 TONE_TONE_LFO_VIB_AUTO_DELAY
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 55 TONE_TONE_LFO_VIB_AUTO_RISE
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 56 TONE_TONE_LFO_VIB_AUTO_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {}}, // 57 TONE_TONE_LFO_VIB_MOD_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {}}, // 58 TONE_TONE_LFO_VIB_AFTER_DEPTH
    {1, 4, 0u, 15u, 15u, 0u, {}}, // 59 TONE_TONE_LFO_LFO_WAVE
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 60 TONE_TONE_LFO_LFO_RATE
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 61 TONE_TONE_LFO_LFO_FIL_AUTO_DELAY
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 62 TONE_TONE_LFO_LFO_FIL_AUTO_RISE
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 63 TONE_TONE_LFO_LFO_FIL_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 64 TONE_TONE_LFO_LFO_FIL_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 65 TONE_TONE_LFO_LFO_FIL_AFTER_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 66 TONE_TONE_LFO_LFO_AMP_AUTO_DELAY
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 67 TONE_TONE_LFO_LFO_AMP_AUTO_RISE
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 68 TONE_TONE_LFO_LFO_AMP_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 69 TONE_TONE_LFO_LFO_AMP_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 70 TONE_TONE_LFO_LFO_AMP_AFTER_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 71 TONE_TONE_EXTTBL_NUM
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 72 TONE_TONE_EXTTBL_TYPE
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 73 TONE_TONE_STRETCH_TUNING
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 74 TONE_TONE_CHANGED
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 75 TONE_TONE_DYNAMIC_PANNING
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 76 TONE_TONE_DSPPAN
    {16, 7, 0u, 127u, 32u, 0u, {}}, // 77 TONE_TONE_DSP_NAME
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 78 TONE_TONE_DSP_ALGORITHM
    {32, 7, 0u, 127u, 64u, 0u, {}}, // 79 TONE_TONE_DSP_PARAMETER7
    {16, 32, 0u, 4294967295u, 0u, 0u, {}}, // 80 TONE_TONE_DSP_PARAMETER16
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 81 TONE_TONE_ACOUSTIC_SIM_HAMMER_RESPONSE_ENABLE
    {1, 4, 0u, 3u, 1u, 0u, {}}, // 82 TONE_TONE_ACOUSTIC_SIM_HAMMER_RESPONSE_TABLE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 83 TONE_TONE_ACOUSTIC_SIM_HAMMER_TOUCH_TABLE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 84 TONE_TONE_ACOUSTIC_SIM_LID_SIMULATOR_ENABLE
    {1, 4, 0u, 9u, 0u, 0u, {}}, // 85 TONE_TONE_ACOUSTIC_SIM_LID_SIMULATOR_TABLE
    {1, 7, 0u, 127u, 100u, 0u, {}}, // 86 TONE_TONE_ACOUSTIC_SIM_LID_SIMULATOR_DEPTH
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 87 TONE_TONE_ACOUSTIC_SIM_RESONATOR_NUMBER
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 88 TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 89 TONE_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE
    {1, 7, 0u, 127u, 100u, 0u, {}}, // 90 TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_DEPTH
    {1, 7, 0u, 127u, 100u, 0u, {}}, // 91 TONE_TONE_ACOUSTIC_SIM_STRING_RESO_DEPTH
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 92 TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_NOISE_ENABLE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 93 TONE_TONE_ADDITIONAL_PORTAMENTO_TIME
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 94 TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 95 TONE_TONE_ADDITIONAL_LEGATO_ONOFF
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 96 TONE_TONE_ADDITIONAL_MONOMODE_ONOFF
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 97 TONE_TONE_ADDITIONAL_DATA_VERSION
    {1, 16, 0u, 1u, 0u, 0u, {}}, // 98 TONE_TONE_ADDITIONAL_RESERVED_0
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 99 TONE_TONE_ADDITIONAL_RESERVED_1
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 100 TONE_TONE_ADDITIONAL_RESERVED_2
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 101 TONE_TONE_ADDITIONAL_RESERVED_3
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 102 TONE_TONE_ADDITIONAL_RESERVED_4
};

const ParameterAttrib PsPianoParameterAttribTable[30] = {
    {1, 1, 0u, 1u, 0u, 0u, {2}}, // 0 PIANO_PIANO_LAYER_ENABLE
    {1, 7, 0u, 15u, 0u, 0u, {2}}, // 1 PIANO_PIANO_LAYER_TUNE_TBL
    {1, 7, 0u, 127u, 64u, 64u, {2}}, // 2 PIANO_PIANO_LAYER_PITCH_KEYCENT_PITCH_KEY
    {1, 16, 0u, 65535u, 0u, 0u, {2}}, // 3 PIANO_PIANO_LAYER_PITCH_KEYCENT_PITCH_CENT
    {1, 8, 0u, 255u, 128u, 0u, {2}}, // 4 PIANO_PIANO_LAYER_VOLUME
    {1, 7, 0u, 127u, 64u, 0u, {2}}, // 5 PIANO_PIANO_LAYER_PAN
    {1, 7, 0u, 127u, 2u, 0u, {2}}, // 6 PIANO_PIANO_LAYER_PAN_KEYSCALING_TBL
    {1, 7, 0u, 127u, 127u, 0u, {2, 128, 4}}, // 7 PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_RANGE_TOP
    {1, 1, 0u, 1u, 0u, 0u, {2, 128, 4}}, // 8 PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_DAMPER_DISABLE
    {1, 14, 0u, 16383u, 0u, 0u, {2, 128, 4}}, // 9 PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_NUMBER
    {1, 8, 0u, 255u, 128u, 0u, {2, 128, 4}}, // 10 PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_LEVEL
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 11 PIANO_LFO_VIB_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 12 PIANO_LFO_VIB_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 13 PIANO_LFO_VIB_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 14 PIANO_LFO_VIB_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 15 PIANO_LFO_VIB_AUTO_DEPTH
    {1, 7, 0u, 127u, 72u, 0u, {}}, // 16 PIANO_LFO_VIB_MOD_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {}}, // 17 PIANO_LFO_VIB_AFTER_DEPTH
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 18 PIANO_LFO_LFO_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 19 PIANO_LFO_LFO_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 20 PIANO_LFO_LFO_FIL_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 21 PIANO_LFO_LFO_FIL_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 22 PIANO_LFO_LFO_FIL_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 23 PIANO_LFO_LFO_FIL_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 24 PIANO_LFO_LFO_FIL_AFTER_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 25 PIANO_LFO_LFO_AMP_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 26 PIANO_LFO_LFO_AMP_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 27 PIANO_LFO_LFO_AMP_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 28 PIANO_LFO_LFO_AMP_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 29 PIANO_LFO_LFO_AMP_AFTER_DEPTH
};

const ParameterAttrib PsMelodyParameterAttribTable[28] = {
    {1, 8, 0u, 255u, 128u, 0u, {}}, // 0 MELODY_VOLUME
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 1 MELODY_DCO_NUMBER
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 2 MELODY_REDAMPER_ENABLE
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 3 MELODY_PAN_KEYSCALING_TBL
    {1, 14, 0u, 16383u, 0u, 0u, {8}}, // 4 MELODY_MELODY_SPLITS_NUMBER
    {1, 7, 0u, 127u, 0u, 0u, {8}}, // 5 MELODY_MELODY_SPLITS_VELOCITY_RANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {8}}, // 6 MELODY_MELODY_SPLITS_VELOCITY_RANGE_HIGH
    {1, 7, 0u, 127u, 0u, 0u, {8}}, // 7 MELODY_MELODY_SPLITS_KEY_RANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {8}}, // 8 MELODY_MELODY_SPLITS_KEY_RANGE_HIGH
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 9 MELODY_LFO_VIB_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 10 MELODY_LFO_VIB_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 11 MELODY_LFO_VIB_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 12 MELODY_LFO_VIB_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 13 MELODY_LFO_VIB_AUTO_DEPTH
    {1, 7, 0u, 127u, 72u, 0u, {}}, // 14 MELODY_LFO_VIB_MOD_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {}}, // 15 MELODY_LFO_VIB_AFTER_DEPTH
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 16 MELODY_LFO_LFO_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 17 MELODY_LFO_LFO_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 18 MELODY_LFO_LFO_FIL_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 19 MELODY_LFO_LFO_FIL_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 20 MELODY_LFO_LFO_FIL_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 21 MELODY_LFO_LFO_FIL_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 22 MELODY_LFO_LFO_FIL_AFTER_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 23 MELODY_LFO_LFO_AMP_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 24 MELODY_LFO_LFO_AMP_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 25 MELODY_LFO_LFO_AMP_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 26 MELODY_LFO_LFO_AMP_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 27 MELODY_LFO_LFO_AMP_AFTER_DEPTH
};

const ParameterAttrib PsDrumParameterAttribTable[49] = {
    {1, 7, 0u, 127u, 0u, 0u, {128}}, // 0 DRUM_DRUM_INSTRUMENTS_ASSIGN_GROUP
    {1, 2, 0u, 2u, 0u, 0u, {128}}, // 1 DRUM_DRUM_INSTRUMENTS_LINE_SELECT
    {1, 1, 0u, 1u, 0u, 0u, {128}}, // 2 DRUM_DRUM_INSTRUMENTS_RX_NOTEOFF
    {1, 16, 0u, 65535u, 0u, 0u, {128}}, // 3 DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 4 DRUM_DRUM_INSTRUMENTS_TVF_CUTOFF
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 5 DRUM_DRUM_INSTRUMENTS_TVF_RESONANCE
    {1, 7, 0u, 127u, 127u, 0u, {128}}, // 6 DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DEPTH
    {1, 8, 0u, 255u, 128u, 0u, {128}}, // 7 DRUM_DRUM_INSTRUMENTS_VOLUME
    {1, 7, 0u, 127u, 64u, 64u, {128}}, // 8 DRUM_DRUM_INSTRUMENTS_PAN
    {1, 7, 0u, 127u, 0u, 0u, {128}}, // 9 DRUM_DRUM_INSTRUMENTS_CHORUS_SEND
    {1, 7, 0u, 127u, 40u, 0u, {128}}, // 10 DRUM_DRUM_INSTRUMENTS_REVERB_SEND
    {1, 7, 0u, 127u, 0u, 0u, {128}}, // 11 DRUM_DRUM_INSTRUMENTS_DELAY_SEND
    {1, 1, 0u, 1u, 1u, 0u, {128}}, // 12 DRUM_DRUM_INSTRUMENTS_DSP
    {1, 14, 0u, 16383u, 0u, 0u, {128}}, // 13 DRUM_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER
    {1, 8, 0u, 255u, 128u, 128u, {128, 3}}, // 14 DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL
    {1, 10, 0u, 1023u, 512u, 512u, {128, 3}}, // 15 DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 16 DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_INIT_LEVEL
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 17 DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_TIME
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 18 DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_LEVEL
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 19 DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_TIME
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 20 DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_LEVEL
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 21 DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_INIT_LEVEL
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 22 DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_TIME
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 23 DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_LEVEL
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 24 DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_TIME
    {1, 8, 0u, 255u, 128u, 128u, {128}}, // 25 DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL
    {1, 8, 0u, 1u, 0u, 0u, {128}}, // 26 DRUM_DRUM_INSTRUMENTS_ADDITIONAL_RESERVED_0
    {1, 7, 0u, 127u, 127u, 0u, {128, 4}}, // 27 DRUM_DRUM_INSTRUMENTS_SPLITS_RANGE_TOP
    {1, 14, 0u, 16383u, 0u, 0u, {128, 4}}, // 28 DRUM_DRUM_INSTRUMENTS_SPLITS_NUMBER
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 29 DRUM_DRUM_ADDITIONAL_RESERVED_0
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 30 DRUM_DRUM_LFO_VIB_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 31 DRUM_DRUM_LFO_VIB_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 32 DRUM_DRUM_LFO_VIB_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 33 DRUM_DRUM_LFO_VIB_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 34 DRUM_DRUM_LFO_VIB_AUTO_DEPTH
    {1, 7, 0u, 127u, 72u, 0u, {}}, // 35 DRUM_DRUM_LFO_VIB_MOD_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {}}, // 36 DRUM_DRUM_LFO_VIB_AFTER_DEPTH
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 37 DRUM_DRUM_LFO_LFO_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 38 DRUM_DRUM_LFO_LFO_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 39 DRUM_DRUM_LFO_LFO_FIL_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 40 DRUM_DRUM_LFO_LFO_FIL_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 41 DRUM_DRUM_LFO_LFO_FIL_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 42 DRUM_DRUM_LFO_LFO_FIL_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 43 DRUM_DRUM_LFO_LFO_FIL_AFTER_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 44 DRUM_DRUM_LFO_LFO_AMP_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 45 DRUM_DRUM_LFO_LFO_AMP_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 46 DRUM_DRUM_LFO_LFO_AMP_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 47 DRUM_DRUM_LFO_LFO_AMP_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 48 DRUM_DRUM_LFO_LFO_AMP_AFTER_DEPTH
};

const ParameterAttrib PsLMPianoParameterAttribTable[34] = {
    {1, 7, 0u, 15u, 0u, 0u, {}}, // 0 LMPIANO_TUNE_TBL1
    {1, 7, 0u, 15u, 0u, 0u, {}}, // 1 LMPIANO_TUNE_TBL2
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 2 LMPIANO_PITCH_KEYCENT_PITCH_KEY
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 3 LMPIANO_PITCH_KEYCENT_PITCH_CENT
    {1, 1, 0u, 1u, 0u, 0u, {2}}, // 4 LMPIANO_PIANO_CHANNEL_ENABLE
    {1, 1, 0u, 1u, 0u, 0u, {2}}, // 5 LMPIANO_PIANO_CHANNEL_DAMPER_DISABLE
    {1, 8, 0u, 255u, 128u, 0u, {2}}, // 6 LMPIANO_PIANO_CHANNEL_VOLUME
    {1, 7, 0u, 127u, 64u, 0u, {2}}, // 7 LMPIANO_PIANO_CHANNEL_PAN
    {1, 7, 0u, 127u, 2u, 0u, {2}}, // 8 LMPIANO_PIANO_CHANNEL_PAN_KEYSCALING_TBL
    {1, 7, 0u, 127u, 127u, 0u, {2, 128, 8}}, // 9 LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_VELOCITY_RANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {2, 128, 8}}, // 10 LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_VELOCITY_RANGE_HIGH
    {1, 14, 0u, 16383u, 0u, 0u, {2, 128, 8}}, // 11 LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_NUMBER
    {1, 8, 0u, 255u, 128u, 0u, {2, 128, 8}}, // 12 LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_MAX_LEVEL
    {1, 8, 0u, 255u, 128u, 0u, {2, 128, 8}}, // 13 LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_LEVEL_DEPTH
    {1, 7, 0u, 127u, 8u, 0u, {2, 128, 8}}, // 14 LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_LEVEL_CURVE_TBL
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 15 LMPIANO_LFO_VIB_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 16 LMPIANO_LFO_VIB_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 17 LMPIANO_LFO_VIB_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 18 LMPIANO_LFO_VIB_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 19 LMPIANO_LFO_VIB_AUTO_DEPTH
    {1, 7, 0u, 127u, 72u, 0u, {}}, // 20 LMPIANO_LFO_VIB_MOD_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {}}, // 21 LMPIANO_LFO_VIB_AFTER_DEPTH
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 22 LMPIANO_LFO_LFO_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 23 LMPIANO_LFO_LFO_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 24 LMPIANO_LFO_LFO_FIL_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 25 LMPIANO_LFO_LFO_FIL_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 26 LMPIANO_LFO_LFO_FIL_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 27 LMPIANO_LFO_LFO_FIL_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 28 LMPIANO_LFO_LFO_FIL_AFTER_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 29 LMPIANO_LFO_LFO_AMP_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 30 LMPIANO_LFO_LFO_AMP_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 31 LMPIANO_LFO_LFO_AMP_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 32 LMPIANO_LFO_LFO_AMP_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 33 LMPIANO_LFO_LFO_AMP_AFTER_DEPTH
};

const ParameterAttrib PsLMMelodyParameterAttribTable[33] = {
    {1, 8, 0u, 255u, 128u, 0u, {}}, // 0 LMMELODY_VOLUME
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 1 LMMELODY_DCO_NUMBER
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 2 LMMELODY_REDAMPER_ENABLE
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 3 LMMELODY_PAN_KEYSCALING_TBL
    {1, 14, 0u, 16383u, 0u, 0u, {8, 4}}, // 4 LMMELODY_MELODY_SPLITS_VELO_SPLITS_NUMBER
    {1, 7, 0u, 127u, 0u, 0u, {8, 4}}, // 5 LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELOCITY_RANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {8, 4}}, // 6 LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELOCITY_RANGE_HIGH
    {1, 8, 0u, 255u, 128u, 0u, {8, 4}}, // 7 LMMELODY_MELODY_SPLITS_VELO_SPLITS_MAX_LEVEL
    {1, 8, 0u, 255u, 128u, 0u, {8, 4}}, // 8 LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELO_LEVEL_DEPTH
    {1, 7, 0u, 127u, 8u, 0u, {8, 4}}, // 9 LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELO_LEVEL_CURVE_TBL
    {1, 8, 0u, 255u, 128u, 0u, {8, 4}}, // 10 LMMELODY_MELODY_SPLITS_VELO_SPLITS_CONT_LEVEL_DEPTH
    {1, 7, 0u, 127u, 8u, 0u, {8, 4}}, // 11 LMMELODY_MELODY_SPLITS_VELO_SPLITS_CONT_LEVEL_CURVE_TBL
    {1, 7, 0u, 127u, 0u, 0u, {8}}, // 12 LMMELODY_MELODY_SPLITS_KEY_RANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {8}}, // 13 LMMELODY_MELODY_SPLITS_KEY_RANGE_HIGH
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 14 LMMELODY_LFO_VIB_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 15 LMMELODY_LFO_VIB_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 16 LMMELODY_LFO_VIB_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 17 LMMELODY_LFO_VIB_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 18 LMMELODY_LFO_VIB_AUTO_DEPTH
    {1, 7, 0u, 127u, 72u, 0u, {}}, // 19 LMMELODY_LFO_VIB_MOD_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {}}, // 20 LMMELODY_LFO_VIB_AFTER_DEPTH
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 21 LMMELODY_LFO_LFO_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 22 LMMELODY_LFO_LFO_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 23 LMMELODY_LFO_LFO_FIL_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 24 LMMELODY_LFO_LFO_FIL_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 25 LMMELODY_LFO_LFO_FIL_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 26 LMMELODY_LFO_LFO_FIL_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 27 LMMELODY_LFO_LFO_FIL_AFTER_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 28 LMMELODY_LFO_LFO_AMP_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 29 LMMELODY_LFO_LFO_AMP_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 30 LMMELODY_LFO_LFO_AMP_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 31 LMMELODY_LFO_LFO_AMP_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 32 LMMELODY_LFO_LFO_AMP_AFTER_DEPTH
};

const ParameterAttrib PsLayerToneParameterAttribTable[66] = {
    {1, 1, 0u, 1u, 1u, 0u, {6}}, // 0 LAYERTONE_LAYERTONE_OSC_ONOFF
    {1, 16, 0u, 65535u, 0u, 0u, {6}}, // 1 LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER
    {1, 16, 0u, 65535u, 0u, 0u, {6}}, // 2 LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER
    {1, 1, 0u, 1u, 0u, 0u, {6}}, // 3 LAYERTONE_LAYERTONE_OSC_PRONOUNCIATION_KEYOFF
    {1, 7, 0u, 127u, 0u, 0u, {6}}, // 4 LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {6}}, // 5 LAYERTONE_LAYERTONE_OSC_KEY_RANGE_HIGH
    {1, 7, 0u, 127u, 0u, 0u, {6}}, // 6 LAYERTONE_LAYERTONE_OSC_VELOCITY_RANGE_LOW
    {1, 7, 0u, 127u, 127u, 0u, {6}}, // 7 LAYERTONE_LAYERTONE_OSC_VELOCITY_RANGE_HIGH
    {1, 1, 0u, 1u, 1u, 0u, {6}}, // 8 LAYERTONE_LAYERTONE_OSC_DSP
    {1, 7, 0u, 127u, 127u, 0u, {6}}, // 9 LAYERTONE_LAYERTONE_OSC_REVERB_SEND
    {1, 7, 0u, 127u, 127u, 0u, {6}}, // 10 LAYERTONE_LAYERTONE_OSC_CHORUS_SEND
    {1, 7, 0u, 127u, 127u, 0u, {6}}, // 11 LAYERTONE_LAYERTONE_OSC_DELAY_SEND
    {1, 8, 0u, 255u, 127u, 0u, {6}}, // 12 LAYERTONE_LAYERTONE_OSC_PITCH_LFO_LAYER_DEPTH
    {1, 8, 0u, 255u, 127u, 0u, {6}}, // 13 LAYERTONE_LAYERTONE_OSC_FILTER_LFO_LAYER_DEPTH
    {1, 8, 0u, 255u, 127u, 0u, {6}}, // 14 LAYERTONE_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {6}}, // 15 LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_KEY
    {1, 16, 0u, 65535u, 0u, 0u, {6}}, // 16 LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT
    {1, 3, 2u, 6u, 4u, 4u, {6}}, // 17 LAYERTONE_LAYERTONE_OSC_PITCH_OCTAVE_SHIFT
    {1, 8, 0u, 255u, 192u, 128u, {6}}, // 18 LAYERTONE_LAYERTONE_OSC_PITCH_KEY_FOLLOW
    {1, 7, 0u, 127u, 60u, 0u, {6}}, // 19 LAYERTONE_LAYERTONE_OSC_PITCH_KEY_FOLLOW_BASE
    {1, 15, 0u, 511u, 256u, 256u, {6, 4}}, // 20 LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL
    {1, 7, 0u, 127u, 0u, 0u, {6, 4}}, // 21 LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME
    {1, 5, 0u, 24u, 12u, 12u, {6}}, // 22 LAYERTONE_LAYERTONE_OSC_PITCH_SPLIT_SHIFT
    {1, 3, 0u, 4u, 0u, 0u, {6}}, // 23 LAYERTONE_LAYERTONE_OSC_FILTER_TYPE
    {1, 7, 0u, 127u, 127u, 0u, {6}}, // 24 LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF
    {1, 7, 0u, 127u, 0u, 0u, {6}}, // 25 LAYERTONE_LAYERTONE_OSC_FILTER_RESONANCE
    {1, 7, 0u, 127u, 127u, 64u, {6}}, // 26 LAYERTONE_LAYERTONE_OSC_FILTER_TOUCH_SENSITIVITY
    {1, 8, 0u, 255u, 128u, 128u, {6}}, // 27 LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW
    {1, 7, 0u, 127u, 60u, 0u, {6}}, // 28 LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW_BASE
    {1, 7, 0u, 127u, 127u, 0u, {6}}, // 29 LAYERTONE_LAYERTONE_OSC_FILTER_ENVELOPE_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {6, 7}}, // 30 LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL
    {1, 7, 0u, 127u, 0u, 0u, {6, 7}}, // 31 LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME
    {1, 7, 0u, 127u, 100u, 0u, {6}}, // 32 LAYERTONE_LAYERTONE_OSC_AMP_VOLUME
    {1, 7, 0u, 127u, 64u, 64u, {6}}, // 33 LAYERTONE_LAYERTONE_OSC_AMP_PAN
    {1, 7, 0u, 127u, 127u, 64u, {6}}, // 34 LAYERTONE_LAYERTONE_OSC_AMP_TOUCH_SENSITIVITY
    {1, 8, 0u, 255u, 128u, 128u, {6}}, // 35 LAYERTONE_LAYERTONE_OSC_AMP_KEY_FOLLOW
    {1, 7, 0u, 127u, 60u, 0u, {6}}, // 36 LAYERTONE_LAYERTONE_OSC_AMP_KEY_FOLLOW_BASE
    {1, 7, 0u, 127u, 0u, 0u, {6, 7}}, // 37 LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL
    {1, 7, 0u, 127u, 0u, 0u, {6, 7}}, // 38 LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME
    {1, 8, 0u, 255u, 128u, 128u, {6}}, // 39 LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW
    {1, 7, 0u, 127u, 60u, 0u, {6}}, // 40 LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE
    {1, 8, 0u, 255u, 128u, 128u, {6}}, // 41 LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW
    {1, 7, 0u, 127u, 60u, 0u, {6}}, // 42 LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE
    {1, 7, 0u, 127u, 100u, 0u, {}}, // 43 LAYERTONE_LAYERTONE_VOLUME
    {1, 5, 0u, 31u, 0u, 0u, {}}, // 44 LAYERTONE_LAYERTONE_DETUNE_NUMBER
    {3, 1, 0u, 1u, 0u, 0u, {}}, // 45 LAYERTONE_LAYERTONE_PITCH_LOCK
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 46 LAYERTONE_LAYERTONE_LFO_VIB_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 47 LAYERTONE_LAYERTONE_LFO_VIB_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 48 LAYERTONE_LAYERTONE_LFO_VIB_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 49 LAYERTONE_LAYERTONE_LFO_VIB_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 50 LAYERTONE_LAYERTONE_LFO_VIB_AUTO_DEPTH
    {1, 7, 0u, 127u, 72u, 0u, {}}, // 51 LAYERTONE_LAYERTONE_LFO_VIB_MOD_DEPTH
    {1, 7, 0u, 127u, 72u, 64u, {}}, // 52 LAYERTONE_LAYERTONE_LFO_VIB_AFTER_DEPTH
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 53 LAYERTONE_LAYERTONE_LFO_LFO_WAVE
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 54 LAYERTONE_LAYERTONE_LFO_LFO_RATE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 55 LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 56 LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 57 LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 58 LAYERTONE_LAYERTONE_LFO_LFO_FIL_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 59 LAYERTONE_LAYERTONE_LFO_LFO_FIL_AFTER_DEPTH
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 60 LAYERTONE_LAYERTONE_LFO_LFO_AMP_AUTO_DELAY
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 61 LAYERTONE_LAYERTONE_LFO_LFO_AMP_AUTO_RISE
    {1, 8, 0u, 255u, 128u, 128u, {}}, // 62 LAYERTONE_LAYERTONE_LFO_LFO_AMP_AUTO_DEPTH
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 63 LAYERTONE_LAYERTONE_LFO_LFO_AMP_MOD_DEPTH
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 64 LAYERTONE_LAYERTONE_LFO_LFO_AMP_AFTER_DEPTH
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 65 LAYERTONE_LAYERTONE_ADDITIONAL_RESERVED_0
};

const ParameterAttrib PsSplitParameterAttribTable[49] = {
    {1, 7, 0u, 127u, 64u, 64u, {}}, // 0 SPLIT_PITCH_KEYCENT_PITCH_KEY
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 1 SPLIT_PITCH_KEYCENT_PITCH_CENT
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 2 SPLIT_CENT_PER_KEY
    {1, 14, 0u, 16383u, 8192u, 8192u, {3}}, // 3 SPLIT_PITCH_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 0u, {3}}, // 4 SPLIT_PITCH_ENV_RATE
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 5 SPLIT_KFF_FILTER_TYPE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 6 SPLIT_KFF_CUTOFF
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 7 SPLIT_KFF_CUTOFF_KEYSCALING_TBL
    {1, 8, 0u, 192u, 128u, 128u, {}}, // 8 SPLIT_KFF_GAIN
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 9 SPLIT_KFF_GAIN_KEYSCALING_TBL
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 10 SPLIT_KFF_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 11 SPLIT_KFF_TOUCHDEPTH
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 12 SPLIT_KFF_DECAYRATE_KEYSCALING_TBL
    {1, 3, 0u, 4u, 0u, 0u, {}}, // 13 SPLIT_TVF_FILTER_TYPE
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 14 SPLIT_TVF_RESONANCE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 15 SPLIT_TVF_CUTOFF
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 16 SPLIT_TVF_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 17 SPLIT_TVF_TOUCHDEPTH
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 18 SPLIT_TVF_DECAYRATE_KEYSCALING_TBL
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 19 SPLIT_TVF_CUTOFF_KEYSCALING_TBL
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 20 SPLIT_TVA_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 21 SPLIT_TVA_TOUCH_DEPTH
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 22 SPLIT_TVA_DECAYRATE_KEYSCALING_TBL
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 23 SPLIT_TVF_TVA_ATTACK_RATE_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 24 SPLIT_VOLUME
    {1, 7, 0u, 127u, 64u, 0u, {}}, // 25 SPLIT_PAN
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 26 SPLIT_AMP_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 27 SPLIT_AMP_TOUCHDEPTH
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 28 SPLIT_AMP_KEYSCALING_TBL
    {1, 7, 0u, 127u, 0u, 0u, {16}}, // 29 SPLIT_WAVE_SPLITS_KEY_LOW
    {1, 7, 0u, 127u, 127u, 0u, {16}}, // 30 SPLIT_WAVE_SPLITS_KEY_HIGH
    {1, 14, 0u, 16383u, 0u, 0u, {16}}, // 31 SPLIT_WAVE_SPLITS_WAVE_NUMBER
    {1, 8, 0u, 255u, 128u, 0u, {16}}, // 32 SPLIT_WAVE_SPLITS_GAIN_OFFSET
    {1, 7, 0u, 127u, 64u, 0u, {16}}, // 33 SPLIT_WAVE_SPLITS_CUTOFF_OFFSET
    {1, 8, 0u, 255u, 128u, 0u, {16}}, // 34 SPLIT_WAVE_SPLITS_AMP_OFFSET
    {1, 2, 0u, 3u, 0u, 0u, {16}}, // 35 SPLIT_WAVE_SPLITS_KFF_ENV_NUMBER
    {1, 2, 0u, 3u, 0u, 0u, {16}}, // 36 SPLIT_WAVE_SPLITS_TVF_ENV_NUMBER
    {1, 2, 0u, 3u, 0u, 0u, {16}}, // 37 SPLIT_WAVE_SPLITS_TVA_ENV_NUMBER
    {1, 2, 0u, 3u, 0u, 0u, {16}}, // 38 SPLIT_WAVE_SPLITS_WAVE_START_TYPE
    {1, 1, 0u, 1u, 0u, 0u, {16}}, // 39 SPLIT_WAVE_SPLITS_WAVE_LOOP_TYPE
    {1, 4, 0u, 15u, 0u, 0u, {4}}, // 40 SPLIT_LOOP_ENV_CONTROL_KFF_STEP_NUMBER
    {1, 4, 0u, 15u, 0u, 0u, {4}}, // 41 SPLIT_LOOP_ENV_CONTROL_TVF_STEP_NUMBER
    {1, 4, 0u, 15u, 0u, 0u, {4}}, // 42 SPLIT_LOOP_ENV_CONTROL_TVA_STEP_NUMBER
    {1, 14, 0u, 12287u, 8192u, 0u, {4, 7}}, // 43 SPLIT_KFF_ENV_STEP_RATE_GAIN_LEVEL
    {1, 10, 0u, 16383u, 0u, 0u, {4, 7}}, // 44 SPLIT_KFF_ENV_STEP_RATE_GAIN_RATE
    {1, 14, 0u, 16383u, 0u, 0u, {4, 7}}, // 45 SPLIT_TVF_ENV_STEP_RATE_LEVEL_LEVEL
    {1, 10, 0u, 1023u, 512u, 0u, {4, 7}}, // 46 SPLIT_TVF_ENV_STEP_RATE_LEVEL_RATE
    {1, 14, 0u, 16383u, 0u, 0u, {4, 7}}, // 47 SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL
    {1, 10, 0u, 1023u, 512u, 0u, {4, 7}}, // 48 SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE
};

const ParameterAttrib PsInstParameterAttribTable[31] = {
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 0 INST_PITCH_KEYCENT_PITCH_KEY_CENT
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 1 INST_WAVE_NUMBER
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 2 INST_WAVE_START_TYPE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 3 INST_WAVE_LOOP_TYPE
    {1, 14, 0u, 16383u, 8192u, 8192u, {3}}, // 4 INST_PITCH_ENV_LEVEL
    {1, 10, 0u, 1023u, 512u, 0u, {3}}, // 5 INST_PITCH_ENV_RATE
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 6 INST_KFF_FILTER_TYPE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 7 INST_KFF_CUTOFF
    {1, 8, 0u, 192u, 128u, 128u, {}}, // 8 INST_KFF_GAIN
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 9 INST_KFF_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 10 INST_KFF_TOUCHDEPTH
    {1, 3, 0u, 4u, 0u, 0u, {}}, // 11 INST_TVF_FILTER_TYPE
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 12 INST_TVF_RESONANCE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 13 INST_TVF_CUTOFF
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 14 INST_TVF_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 15 INST_TVF_TOUCHDEPTH
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 16 INST_TVA_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 17 INST_TVA_TOUCH_DEPTH
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 18 INST_TVF_TVA_ATTACK_RATE_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 19 INST_VOLUME
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 20 INST_AMP_TOUCH_TBL
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 21 INST_AMP_TOUCHDEPTH
    {1, 4, 0u, 15u, 0u, 0u, {1}}, // 22 INST_LOOP_ENV_CONTROL_KFF_STEP_NUMBER
    {1, 4, 0u, 15u, 0u, 0u, {1}}, // 23 INST_LOOP_ENV_CONTROL_TVF_STEP_NUMBER
    {1, 4, 0u, 15u, 0u, 0u, {1}}, // 24 INST_LOOP_ENV_CONTROL_TVA_STEP_NUMBER
    {1, 14, 0u, 12287u, 8192u, 0u, {1, 7}}, // 25 INST_KFF_ENV_STEP_RATE_GAIN_LEVEL
    {1, 10, 0u, 16383u, 0u, 0u, {1, 7}}, // 26 INST_KFF_ENV_STEP_RATE_GAIN_RATE
    {1, 14, 0u, 16383u, 0u, 0u, {1, 7}}, // 27 INST_TVF_ENV_STEP_RATE_LEVEL_LEVEL
    {1, 10, 0u, 1023u, 512u, 0u, {1, 7}}, // 28 INST_TVF_ENV_STEP_RATE_LEVEL_RATE
    {1, 14, 0u, 16383u, 0u, 0u, {1, 7}}, // 29 INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL
    {1, 10, 0u, 1023u, 512u, 0u, {1, 7}}, // 30 INST_TVA_ENV_STEP_RATE_LEVEL_RATE
};

const ParameterAttrib PsWaveParamParameterAttribTable[21] = {
    {1, 16, 0u, 65535u, 46875u, 0u, {}}, // 0 WAVEPARAM_SAMPLING_RATE
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 1 WAVEPARAM_PITCH_KEYCENT_PITCH_KEY_CENT
    {1, 14, 0u, 16383u, 8192u, 8192u, {2}}, // 2 WAVEPARAM_LOOP_TUNE_LEVEL
    {1, 10, 0u, 1023u, 512u, 0u, {2}}, // 3 WAVEPARAM_LOOP_TUNE_RATE
    {1, 4, 0u, 15u, 2u, 0u, {}}, // 4 WAVEPARAM_WAVE_FORMAT
    {1, 8, 0u, 255u, 32u, 0u, {}}, // 5 WAVEPARAM_NORMALIZATION_VALUE
    {1, 7, 0u, 127u, 60u, 0u, {}}, // 6 WAVEPARAM_ORIGINAL_KEY
    {1, 24, 0u, 16777215u, 0u, 0u, {4}}, // 7 WAVEPARAM_START_POINTS_POINT
    {1, 24, 0u, 16777215u, 0u, 0u, {4}}, // 8 WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_PRE_AMP
    {1, 24, 0u, 16777215u, 0u, 0u, {4}}, // 9 WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_BASE_AMP
    {1, 24, 0u, 16777215u, 0u, 0u, {4}}, // 10 WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_NEXT_AMP
    {1, 24, 0u, 16777215u, 0u, 0u, {4}}, // 11 WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_NEXT_TO_NEXT_AMP
    {1, 32, 0u, 4294967295u, 0u, 0u, {4}}, // 12 WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_HEADER
    {1, 32, 0u, 4294967295u, 0u, 0u, {2}}, // 13 WAVEPARAM_LOOP_POINTS_TOP
    {1, 20, 0u, 1048575u, 0u, 0u, {2}}, // 14 WAVEPARAM_LOOP_POINTS_POINT
    {1, 24, 0u, 16777215u, 0u, 0u, {2}}, // 15 WAVEPARAM_LOOP_POINTS_END
    {1, 24, 0u, 16777215u, 0u, 0u, {2}}, // 16 WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_PRE_AMP
    {1, 24, 0u, 16777215u, 0u, 0u, {2}}, // 17 WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_BASE_AMP
    {1, 24, 0u, 16777215u, 0u, 0u, {2}}, // 18 WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_NEXT_AMP
    {1, 24, 0u, 16777215u, 0u, 0u, {2}}, // 19 WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_NEXT_TO_NEXT_AMP
    {1, 32, 0u, 4294967295u, 0u, 0u, {2}}, // 20 WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_HEADER
};

const ParameterAttrib PsWaveDataParameterAttribTable[2] = {
    {1, 32, 0u, 16777215u, 0u, 0u, {}}, // 0 WAVEDATA_INFO_ADDRESS
    {1, 32, 0u, 16777215u, 0u, 0u, {}}, // 1 WAVEDATA_INFO_SIZE
};

const ParameterAttrib PsDspParameterAttribTable[4] = {
    {16, 7, 0u, 127u, 32u, 0u, {}}, // 0 DSP_DSP_NAME
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 1 DSP_DSP_ALGORITHM
    {32, 7, 0u, 127u, 64u, 0u, {}}, // 2 DSP_DSP_PARAMETER7
    {16, 32, 0u, 4294967295u, 0u, 0u, {}}, // 3 DSP_DSP_PARAMETER16
};

const ParameterAttrib PsKeyscannerParameterAttribTable[28] = {
    {1, 2, 0u, 3u, 1u, 0u, {}}, // 0 KEYSCANNER_CONTROL_RESOLUTION
    {1, 2, 0u, 3u, 2u, 0u, {}}, // 1 KEYSCANNER_CONTROL_PAD_ON_CHATTER
    {1, 2, 0u, 3u, 2u, 0u, {}}, // 2 KEYSCANNER_CONTROL_PAD_OFF_CHATTER
    {1, 2, 0u, 3u, 2u, 0u, {}}, // 3 KEYSCANNER_CONTROL_KEY_ON_CHATTER
    {1, 2, 0u, 3u, 2u, 0u, {}}, // 4 KEYSCANNER_CONTROL_KEY_OFF_CHATTER
    {1, 2, 0u, 3u, 1u, 0u, {}}, // 5 KEYSCANNER_SLAVE_CONTROL_RESOLUTION
    {1, 2, 0u, 3u, 2u, 0u, {}}, // 6 KEYSCANNER_SLAVE_CONTROL_PAD_ON_CHATTER
    {1, 2, 0u, 3u, 2u, 0u, {}}, // 7 KEYSCANNER_SLAVE_CONTROL_PAD_OFF_CHATTER
    {1, 2, 0u, 3u, 2u, 0u, {}}, // 8 KEYSCANNER_SLAVE_CONTROL_KEY_ON_CHATTER
    {1, 2, 0u, 3u, 2u, 0u, {}}, // 9 KEYSCANNER_SLAVE_CONTROL_KEY_OFF_CHATTER
    {88, 8, 0u, 63u, 32u, 0u, {}}, // 10 KEYSCANNER_VELOCITY_KEY_CORRECT
    {88, 8, 0u, 63u, 32u, 0u, {}}, // 11 KEYSCANNER_SLAVE_VELOCITY_KEY_CORRECT
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 12 KEYSCANNER_SENSE_BIAS_WHITE_BIAS
    {1, 7, 0u, 127u, 0u, 0u, {4}}, // 13 KEYSCANNER_SENSE_BIAS_BLACK_BIAS
    {17, 8, 0u, 255u, 127u, 0u, {4}}, // 14 KEYSCANNER_SENSE_WHITE_CURVE
    {17, 8, 0u, 255u, 127u, 0u, {4}}, // 15 KEYSCANNER_SENSE_BLACK_CURVE
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 16 KEYSCANNER_SLAVE_SENSE_BIAS_WHITE_BIAS
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 17 KEYSCANNER_SLAVE_SENSE_BIAS_BLACK_BIAS
    {17, 8, 0u, 255u, 127u, 0u, {}}, // 18 KEYSCANNER_SLAVE_SENSE_WHITE_CURVE
    {17, 8, 0u, 255u, 127u, 0u, {}}, // 19 KEYSCANNER_SLAVE_SENSE_BLACK_CURVE
    {15, 14, 0u, 16383u, 16383u, 0u, {4}}, // 20 KEYSCANNER_CORRECT_WHITE_S
    {15, 14, 0u, 16383u, 16383u, 0u, {4}}, // 21 KEYSCANNER_CORRECT_WHITE_K
    {16, 8, 0u, 255u, 255u, 0u, {4}}, // 22 KEYSCANNER_CORRECT_WHITE_C
    {15, 14, 0u, 16383u, 16383u, 0u, {4}}, // 23 KEYSCANNER_CORRECT_BLACK_S
    {15, 14, 0u, 16383u, 16383u, 0u, {4}}, // 24 KEYSCANNER_CORRECT_BLACK_K
    {16, 8, 0u, 255u, 255u, 0u, {4}}, // 25 KEYSCANNER_CORRECT_BLACK_C
    {128, 16, 0u, 65535u, 4369u, 0u, {8}}, // 26 KEYSCANNER_DELAY_TBL
    {1, 1, 0u, 1u, 0u, 0u, {8}}, // 27 KEYSCANNER_DELAY_DCRS
};

const ParameterAttrib PsScaleTuneParameterAttribTable[2] = {
    {12, 17, 0u, 131071u, 65536u, 0u, {}}, // 0 SCALETUNE_NOTE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 1 SCALETUNE_A_KEY_MODE
};

const ParameterAttrib PsStretchTuneParameterAttribTable[1] = {
    {88, 16, 0u, 1023u, 512u, 0u, {2, 4}}, // 0 STRETCHTUNE_LAYER_SPLIT_KEYTUNE
};

const ParameterAttrib PsExtTblParameterAttribTable[1] = {
    {1, 16, 0u, 65535u, 0u, 0u, {256}}, // 0 EXTTBL_DATA_VALUE
};

const ParameterAttrib PsTableParameterAttribTable[1] = {
    {128, 8, 0u, 255u, 0u, 0u, {}}, // 0 TABLE_DAMPER
};

const ParameterAttrib PsToneStretchTuneParameterAttribTable[1] = {
    {88, 16, 0u, 1023u, 512u, 0u, {}}, // 0 TONESTRETCHTUNE_KEYTUNE
};

const ParameterAttrib PsSMFParameterAttribTable[3] = {
    {12, 7, 32u, 127u, 32u, 0u, {}}, // 0 SMF_NAME
    {1, 32, 0u, 16777215u, 0u, 0u, {}}, // 1 SMF_ADDRESS
    {1, 32, 0u, 16777215u, 0u, 0u, {}}, // 2 SMF_SIZE
};

const ParameterAttrib PsArpeggioDirParameterAttribTable[3] = {
    {16, 7, 32u, 127u, 32u, 0u, {}}, // 0 ARPEGGIODIR_NAME
    {1, 32, 0u, 16777215u, 0u, 0u, {}}, // 1 ARPEGGIODIR_ADDRESS
    {1, 32, 0u, 16777215u, 0u, 0u, {}}, // 2 ARPEGGIODIR_SIZE
};

const ParameterAttrib PsPhraseDirParameterAttribTable[3] = {
    {16, 7, 32u, 127u, 32u, 0u, {}}, // 0 PHRASEDIR_NAME
    {1, 32, 0u, 16777215u, 0u, 0u, {}}, // 1 PHRASEDIR_ADDRESS
    {1, 32, 0u, 16777215u, 0u, 0u, {}}, // 2 PHRASEDIR_SIZE
};

const ParameterAttrib PsSongDirParameterAttribTable[3] = {
    {16, 7, 32u, 127u, 32u, 0u, {}}, // 0 SONGDIR_NAME
    {1, 32, 0u, 16777215u, 0u, 0u, {}}, // 1 SONGDIR_ADDRESS
    {1, 32, 0u, 16777215u, 0u, 0u, {}}, // 2 SONGDIR_SIZE
};

const ParameterAttrib PsLcdControllerParameterAttribTable[2] = {
    {384, 8, 0u, 255u, 0u, 0u, {}}, // 0 LCDCONTROLLER_DMX_SCREEN
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 1 LCDCONTROLLER_DMX_UPDATE
};

const ParameterAttrib PsSpecParameterAttribTable[82] = {
    {1, 8, 0u, 99u, 0u, 0u, {}}, // 0 SPEC_PATCH_NUMBER
    {1, 16, 0u, 65535u, 32u, 0u, {}}, // 1 SPEC_PATCH_FILTER
    {1, 2, 0u, 2u, 0u, 0u, {}}, // 2 SPEC_STARTUP_ITEMSELECT
    {1, 10, 267u, 771u, 512u, 512u, {}}, // 3 SPEC_SETTING_TUNE
    {1, 7, 40u, 88u, 64u, 64u, {}}, // 4 SPEC_SETTING_COARSE
    {1, 8, 30u, 255u, 120u, 0u, {}}, // 5 SPEC_RELATIVE_TEMPO_NRT
    {1, 8, 30u, 255u, 120u, 0u, {}}, // 6 SPEC_RELATIVE_TEMPO_DNT
    {1, 8, 30u, 255u, 120u, 0u, {}}, // 7 SPEC_RELATIVE_TEMPO_ORG
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 8 SPEC_PLAYMODE
    {1, 7, 52u, 76u, 64u, 64u, {}}, // 9 SPEC_TRANSPOSE
    {1, 7, 61u, 67u, 64u, 64u, {}}, // 10 SPEC_OCTAVE_SHIFT
    {1, 7, 0u, 127u, 100u, 0u, {}}, // 11 SPEC_EXTERNAL_VOLUME
    {1, 7, 0u, 15u, 0u, 0u, {}}, // 12 SPEC_KEYBOARD_CHANNEL
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 13 SPEC_LOCAL_CONTROL
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 14 SPEC_SEQ_MIDIOUT
    {1, 10, 0u, 998u, 0u, 0u, {}}, // 15 SPEC_CARD_SONG_NUMBER
    {1, 7, 1u, 17u, 9u, 0u, {}}, // 16 SPEC_LCD_CONTRAST
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 17 SPEC_PANEL_LOCK
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 18 SPEC_APO_MODE
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 19 SPEC_AUTO_RESUME
    {1, 8, 0u, 199u, 0u, 0u, {}}, // 20 SPEC_TONECATE1
    {1, 8, 0u, 99u, 0u, 0u, {}}, // 21 SPEC_TONECATE2
    {1, 8, 0u, 99u, 0u, 0u, {}}, // 22 SPEC_TONECATE3
    {1, 8, 0u, 99u, 0u, 0u, {}}, // 23 SPEC_TONECATE4
    {1, 8, 0u, 119u, 0u, 0u, {}}, // 24 SPEC_TONECATE5
    {1, 8, 0u, 79u, 0u, 0u, {}}, // 25 SPEC_TONECATE6
    {1, 8, 0u, 119u, 0u, 0u, {}}, // 26 SPEC_TONECATE7
    {1, 8, 0u, 109u, 0u, 0u, {}}, // 27 SPEC_TONECATE8
    {1, 8, 0u, 19u, 0u, 0u, {}}, // 28 SPEC_PATCHCATE1
    {1, 8, 0u, 19u, 0u, 0u, {}}, // 29 SPEC_PATCHCATE2
    {1, 8, 0u, 19u, 0u, 0u, {}}, // 30 SPEC_PATCHCATE3
    {1, 8, 0u, 19u, 0u, 0u, {}}, // 31 SPEC_PATCHCATE4
    {1, 8, 0u, 19u, 0u, 0u, {}}, // 32 SPEC_PATCHCATE5
    {1, 7, 0u, 99u, 0u, 0u, {}}, // 33 SPEC_PATCH_PRESET
    {1, 7, 0u, 99u, 0u, 0u, {}}, // 34 SPEC_PATCH_USER
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 35 SPEC_TONE_PRESET
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 36 SPEC_TONE_USER
    {1, 7, 0u, 99u, 0u, 0u, {}}, // 37 SPEC_SEQ_PRESET
    {1, 7, 0u, 99u, 0u, 0u, {}}, // 38 SPEC_SEQ_USER
    {1, 16, 0u, 999u, 0u, 0u, {}}, // 39 SPEC_PHRASE_PRESET
    {1, 16, 0u, 999u, 0u, 0u, {}}, // 40 SPEC_PHRASE_USER
    {1, 7, 0u, 99u, 0u, 0u, {}}, // 41 SPEC_ARPEGGIO_PRESET
    {1, 7, 0u, 99u, 0u, 0u, {}}, // 42 SPEC_ARPEGGIO_USER
    {1, 4, 0u, 2u, 0u, 0u, {}}, // 43 SPEC_MIDIOUT_SELECT
    {1, 4, 0u, 1u, 0u, 0u, {}}, // 44 SPEC_USBOUT_SELECT
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 45 SPEC_MIDIIN_ENABLE
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 46 SPEC_USBIN_ENABLE
    {1, 4, 0u, 2u, 0u, 0u, {}}, // 47 SPEC_SYNC_MODE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 48 SPEC_PATCH_PC_ENABLE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 49 SPEC_STEPSEQ_PC_ENABLE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 50 SPEC_PHRASE_PC_ENABLE
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 51 SPEC_ARPEGGIO_PC_ENABLE
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 52 SPEC_DEVICE_ID
    {1, 7, 0u, 15u, 0u, 0u, {}}, // 53 SPEC_BASIC_CH
    {1, 8, 0u, 199u, 0u, 0u, {}}, // 54 SPEC_PHRASE_TMP
    {1, 16, 0u, 65535u, 0u, 0u, {}}, // 55 SPEC_DATANUM_TMP
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 56 SPEC_PEDAL1_FILTER
    {1, 2, 0u, 3u, 0u, 0u, {}}, // 57 SPEC_PEDAL2_FILTER
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 58 SPEC_INIT_BY_WAVE
    PH, // 59
    PH, // 60
    PH, // 61
    PH, // 62
    PH, // 63
    {1, 2, 0u, 3u, 2u, 0u, {}}, // 64 SPEC_TOUCH_CURVE
    {1, 7, 1u, 127u, 100u, 0u, {}}, // 65 SPEC_TOUCH_OFF_VELOCITY
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 66 SPEC_TOUCH_HIGH_RESO_VELOCITY_ENABLE
    {1, 5, 0u, 16u, 0u, 0u, {}}, // 67 SPEC_TEMPER_TEMPER_TYPE
    {1, 4, 0u, 11u, 0u, 0u, {}}, // 68 SPEC_TEMPER_BASE_NOTE
    {1, 1, 0u, 1u, 1u, 0u, {}}, // 69 SPEC_PHRASE_GUIDE
    {1, 2, 0u, 2u, 0u, 0u, {}}, // 70 SPEC_PHRASE_PRECOUNT
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 71 SPEC_PHRASE_HIGH_RESO_REC
    {1, 8, 0u, 255u, 0u, 0u, {}}, // 72 SPEC_ADDITIONAL_MIDI_RX_FLAG
    {1, 7, 0u, 127u, 127u, 0u, {}}, // 73 SPEC_ADDITIONAL_AUDIO_VOLUME
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 74 SPEC_ADDITIONAL_SYSFX_BYPASS_ONOFF
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 75 SPEC_ADDITIONAL_MASFX_BYPASS_ONOFF
    {1, 4, 0u, 15u, 0u, 0u, {}}, // 76 SPEC_ADDITIONAL_DATA_VERSION
    {1, 10, 0u, 1u, 0u, 0u, {}}, // 77 SPEC_ADDITIONAL_RESERVED_0
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 78 SPEC_ADDITIONAL_RESERVED_1
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 79 SPEC_ADDITIONAL_RESERVED_2
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 80 SPEC_ADDITIONAL_RESERVED_3
    {1, 32, 0u, 1u, 0u, 0u, {}}, // 81 SPEC_ADDITIONAL_RESERVED_4
};

const ParameterAttrib PsResonatorParameterAttribTable[21] = {
    {1, 1, 0u, 1u, 0u, 0u, {}}, // 0 RESONATOR_ENABLE
    {1, 15, 0u, 32767u, 32767u, 0u, {}}, // 1 RESONATOR_TOTAL_VOLUME
    {1, 16, 0u, 65535u, 8191u, 0u, {}}, // 2 RESONATOR_DAMPER_ENV_ATK_RATE
    {1, 16, 0u, 65535u, 8191u, 0u, {}}, // 3 RESONATOR_RESO_ENV_ATK_RATE
    {1, 14, 0u, 16383u, 0u, 0u, {}}, // 4 RESONATOR_RESO_TONE_NUMBER
    {1, 7, 0u, 127u, 0u, 0u, {}}, // 5 RESONATOR_DAMPER_NOISE_TOUCH_TBL
    {1, 7, 0u, 127u, 2u, 0u, {}}, // 6 RESONATOR_DAMPER_NOISE_KEYSCALING_TBL
    {1, 15, 0u, 32767u, 32767u, 0u, {4}}, // 7 RESONATOR_DAMPERNOISE_HPF_CUTOFF
    {1, 15, 0u, 32767u, 16384u, 0u, {4}}, // 8 RESONATOR_DAMPERNOISE_DAMPERENV_LEVEL_OFFSET
    {1, 16, 0u, 65535u, 4096u, 0u, {4}}, // 9 RESONATOR_DAMPERNOISE_DAMPERENV_DECAY_RATE
    {1, 16, 0u, 65535u, 4096u, 0u, {4}}, // 10 RESONATOR_DAMPERNOISE_DAMPERENV_RELEASE_RATE
    {1, 15, 0u, 32767u, 32767u, 0u, {88}}, // 11 RESONATOR_DAMPERRESO_HPF_CUTOFF
    {1, 15, 0u, 32767u, 0u, 0u, {88}}, // 12 RESONATOR_DAMPERRESO_COMBFILTER_READ
    {1, 15, 0u, 32767u, 0u, 0u, {88}}, // 13 RESONATOR_DAMPERRESO_COMBFILTER_WRITE
    {1, 15, 0u, 32767u, 0u, 0u, {88}}, // 14 RESONATOR_DAMPERRESO_COMBFILTER_FEEDBACK
    {1, 15, 0u, 32767u, 16384u, 0u, {88}}, // 15 RESONATOR_DAMPERRESO_DAMPERENV_LEVEL_OFFSET
    {1, 16, 0u, 65535u, 4096u, 0u, {88}}, // 16 RESONATOR_DAMPERRESO_DAMPERENV_DECAY_RATE
    {1, 16, 0u, 65535u, 4096u, 0u, {88}}, // 17 RESONATOR_DAMPERRESO_DAMPERENV_RELEASE_RATE
    {1, 15, 0u, 32767u, 16384u, 0u, {88}}, // 18 RESONATOR_DAMPERRESO_RESOENV_LEVEL_OFFSET
    {1, 16, 0u, 65535u, 4096u, 0u, {88}}, // 19 RESONATOR_DAMPERRESO_RESOENV_DECAY_RATE
    {1, 16, 0u, 65535u, 4096u, 0u, {88}}, // 20 RESONATOR_DAMPERRESO_RESOENV_RELEASE_RATE
};

#undef PH

const char *const PsSystemIdNames[206] = {
    "SYSTEM_MODEL_NAME",
    "SYSTEM_MODEL",
    "SYSTEM_VERSION_IROM_RELEASE_VERSION",
    "SYSTEM_VERSION_IROM_RELEASE_REVISION",
    "SYSTEM_VERSION_IROM_CURRENT_REVISION",
    "SYSTEM_VERSION_IROM_TIMESTAMP",
    "SYSTEM_VERSION_XROM_RELEASE_VERSION",
    "SYSTEM_VERSION_XROM_RELEASE_REVISION",
    "SYSTEM_VERSION_XROM_CURRENT_REVISION",
    "SYSTEM_VERSION_XROM_TIMESTAMP",
    "SYSTEM_VERSION_SCPU_RELEASE_VERSION",
    "SYSTEM_VERSION_SCPU_RELEASE_REVISION",
    "SYSTEM_VERSION_SCPU_CURRENT_REVISION",
    "SYSTEM_VERSION_SCPU_TIMESTAMP",
    nullptr, // 14
    nullptr, // 15
    "SYSTEM_KEYBOARD_EVENT_VEL",
    "SYSTEM_KEYBOARD_EVENT_KEYNUM",
    "SYSTEM_SWITCH_EVENT_ONOFF",
    "SYSTEM_SWITCH_EVENT_SWNUM",
    "SYSTEM_CONTROLLER_EVENT",
    "SYSTEM_CONTROLLER_EVENT_CODE",
    "SYSTEM_WRITE_KEYSCANNER",
    nullptr, // 23
    nullptr, // 24
    nullptr, // 25
    nullptr, // 26
    nullptr, // 27
    nullptr, // 28
    nullptr, // 29
    nullptr, // 30
    nullptr, // 31
    nullptr, // 32
    nullptr, // 33
    nullptr, // 34
    nullptr, // 35
    nullptr, // 36
    nullptr, // 37
    nullptr, // 38
    nullptr, // 39
    nullptr, // 40
    nullptr, // 41
    nullptr, // 42
    nullptr, // 43
    nullptr, // 44
    nullptr, // 45
    nullptr, // 46
    nullptr, // 47
    "SYSTEM_MEM_ADRS",
    "SYSTEM_MEM_BYTE_DATA",
    "SYSTEM_MEM_HALF_DATA",
    "SYSTEM_MEM_WORD_DATA",
    "SYSTEM_KEYSCAN_TOUCH_STORE",
    "SYSTEM_FUNCTION_CALL_USER",
    "SYSTEM_FUNCTION_CALL_FUNCTION",
    "SYSTEM_FUNCTION_CALL_ARG0",
    "SYSTEM_FUNCTION_CALL_ARG1",
    "SYSTEM_FUNCTION_CALL_EXEC",
    "SYSTEM_DSP_PARAM_ADRS",
    "SYSTEM_DSP_PARAM_DATA",
    "SYSTEM_DSP_PBRAM_ADRS",
    "SYSTEM_DSP_PBRAM_DATA",
    "SYSTEM_DSP_WRAM_ADRS",
    "SYSTEM_DSP_WRAM_DATA",
    "SYSTEM_DSP_DRAM_ADRS",
    "SYSTEM_DSP_DRAM_DATA",
    "SYSTEM_DSP_TRAM_ADRS",
    "SYSTEM_DSP_TRAM_DATA",
    "SYSTEM_DSP_MPRAM_ADRS",
    "SYSTEM_DSP_MPRAM_DATA",
    "SYSTEM_DSP_VARAM_ADRS",
    "SYSTEM_DSP_VARAM_DATA_H",
    "SYSTEM_DSP_VARAM_DATA_L",
    "SYSTEM_DSP_VBRAM_ADRS",
    "SYSTEM_DSP_VBRAM_DATA_H",
    "SYSTEM_DSP_VBRAM_DATA_L",
    "SYSTEM_STRETCH_TUNING_MODE",
    nullptr, // 77
    nullptr, // 78
    nullptr, // 79
    nullptr, // 80
    nullptr, // 81
    nullptr, // 82
    nullptr, // 83
    nullptr, // 84
    nullptr, // 85
    nullptr, // 86
    nullptr, // 87
    nullptr, // 88
    nullptr, // 89
    nullptr, // 90
    nullptr, // 91
    nullptr, // 92
    nullptr, // 93
    nullptr, // 94
    nullptr, // 95
    nullptr, // 96
    nullptr, // 97
    nullptr, // 98
    nullptr, // 99
    nullptr, // 100
    nullptr, // 101
    nullptr, // 102
    nullptr, // 103
    nullptr, // 104
    nullptr, // 105
    nullptr, // 106
    nullptr, // 107
    nullptr, // 108
    nullptr, // 109
    nullptr, // 110
    nullptr, // 111
    nullptr, // 112
    nullptr, // 113
    nullptr, // 114
    nullptr, // 115
    nullptr, // 116
    nullptr, // 117
    nullptr, // 118
    nullptr, // 119
    nullptr, // 120
    nullptr, // 121
    nullptr, // 122
    nullptr, // 123
    nullptr, // 124
    nullptr, // 125
    nullptr, // 126
    nullptr, // 127
    "SYSTEM_PHONE_JACK",
    "SYSTEM_PANEL_VOLUME",
    "SYSTEM_DAMPER_PEDAL_ONOFF",
    "SYSTEM_DAMPER_PEDAL_HALF",
    "SYSTEM_DAMPER_PEDAL_ANALOG",
    "SYSTEM_ASGN_PEDAL_ONOFF",
    "SYSTEM_SOFT_PEDAL_ONOFF",
    "SYSTEM_SOSTENUTO_PEDAL_ONOFF",
    "SYSTEM_PITCH_BENDER",
    "SYSTEM_RESO_KEY",
    "SYSTEM_RESO_DAMPER_ENVELOPE_CURRENT",
    "SYSTEM_RESO_DAMPER_ENVELOPE_TARGET",
    "SYSTEM_RESO_DAMPER_ENVELOPE_RATE",
    "SYSTEM_RESO_DAMPER_ENVELOPE_RATE_LINEAR_BIAS",
    "SYSTEM_RESO_DAMPER_ENVELOPE_ATTACK_RATE",
    "SYSTEM_RESO_RESONANCE_ENVELOPE_CURRENT",
    "SYSTEM_RESO_RESONANCE_ENVELOPE_TARGET",
    "SYSTEM_RESO_RESONANCE_ENVELOPE_RATE",
    "SYSTEM_RESO_RESONANCE_ENVELOPE_RATE_LINEAR_BIAS",
    "SYSTEM_RESO_RESONANCE_ENVELOPE_ATTACK_RATE",
    "SYSTEM_RESO_HIGH_PASS_FILTER",
    "SYSTEM_RESO_COMB_FILTER_WRITE_ADDRESS",
    "SYSTEM_RESO_COMB_FILTER_READ_ADDRESS",
    "SYSTEM_RESO_COMB_FILTER_FEEDBACK",
    "SYSTEM_RESO_TOTAL_VOLUME_CURRENT",
    "SYSTEM_RESO_TOTAL_VOLUME_TARGET",
    "SYSTEM_RESO_TOTAL_VOLUME_RATE",
    "SYSTEM_FIR_TARGET",
    "SYSTEM_FIR_ADRS",
    "SYSTEM_FIR_DATA",
    "SYSTEM_MIDI_TEST_CTRL_FLAG",
    "SYSTEM_MIDI_TEST_VOL_L_OFFSET",
    "SYSTEM_MIDI_TEST_VOL_R_OFFSET",
    "SYSTEM_SEQ_FREE_SIZE",
    "SYSTEM_ML_FREE_SIZE",
    "SYSTEM_ML_MAX_SIZE",
    "SYSTEM_DELETE_SEQ",
    "SYSTEM_DELETE_ML",
    "SYSTEM_MEMORIZE_FLASH",
    "SYSTEM_PS_CATEGORY",
    "SYSTEM_PS_MEMORY",
    "SYSTEM_PS_NUMBER",
    "SYSTEM_PS_BLOCK",
    "SYSTEM_PS_INDEX",
    "SYSTEM_PS_ID",
    "SYSTEM_PARAMETER_BIT_PLACEMENT",
    "SYSTEM_CURRENT_PS_STRUCT_SIZE",
    "SYSTEM_CURRENT_PS_EXISTENCE",
    "SYSTEM_CURRENT_PS_SIZE",
    "SYSTEM_CURRENT_PS_NAME",
    "SYSTEM_MAX_PS_SIZE",
    "SYSTEM_AREA_SIZE",
    "SYSTEM_AVAILABLE_SIZE",
    "SYSTEM_FREE_SIZE",
    "SYSTEM_MAX_PS_NUMBER",
    "SYSTEM_BULK_SESSION_ENABLE",
    "SYSTEM_BULK_SESSION_ONEWAY_MIN_INTERVAL",
    "SYSTEM_BULK_SESSION_ONEWAY_MAX_INTERVAL",
    "SYSTEM_BULK_SESSION_ONEWAY_CURRENT_INTERVAL",
    "SYSTEM_BULK_SESSION_ONEWAY_MAX_DATA_LENGTH",
    "SYSTEM_BULK_SESSION_ONEWAY_CURENT_DATA_LENGTH",
    "SYSTEM_BULK_SESSION_HANDSHAKE_MAX_INTERVAL",
    "SYSTEM_BULK_SESSION_HANDSHAKE_MAX_DATA_LENGTH",
    "SYSTEM_BULK_SESSION_HANDSHAKE_CURRNET_DATA_LENGTH",
    "SYSTEM_BULK_SESSION_HANDSHAKE_RETRY_NUMBER",
    "SYSTEM_CLEAR_IPS_TEST_BUFFER",
    "SYSTEM_IPS_TEST_BUFFER",
    "SYSTEM_UIM_MODE",
    "SYSTEM_UIM_MODE_GET",
    "SYSTEM_UIM_SELECTED_MODE_STATE",
    "SYSTEM_UIM_EVENT",
    "SYSTEM_UIM_EVENT_PARAM1",
    "SYSTEM_UIM_EVENT_PARAM2",
    "SYSTEM_UIM_CURRENT_ZONE",
    "SYSTEM_UIM_RENEW_ARPEGGIO",
    "SYSTEM_UIM_TONE_EDIT_FLAG",
    "SYSTEM_UIM_ARPEGGIO_EDIT_FLAG",
    "SYSTEM_UIM_PATCH_EDIT_FLAG",
};

const char *const PsSetupIdNames[32] = {
    nullptr, // 0
    nullptr, // 1
    nullptr, // 2
    nullptr, // 3
    nullptr, // 4
    nullptr, // 5
    nullptr, // 6
    nullptr, // 7
    nullptr, // 8
    nullptr, // 9
    nullptr, // 10
    nullptr, // 11
    nullptr, // 12
    nullptr, // 13
    nullptr, // 14
    nullptr, // 15
    "SETUP_MIXER_MASTER_ATTENUATE",
    "SETUP_MIXER_MASTER_SEND",
    "SETUP_MIXER_CHORUS_ATTENUATE",
    "SETUP_MIXER_CHORUS_SEND",
    "SETUP_MIXER_REVERB_ATTENUATE",
    "SETUP_MIXER_REVERB_SEND",
    "SETUP_MIXER_DELAY_ATTENUATE",
    "SETUP_MIXER_DELAY_SEND",
    "SETUP_MIXER_INSERTION_ATTENUATE",
    "SETUP_MIXER_INSERTION_SEND",
    "SETUP_MIXER_INSERTION_RETURN",
    "SETUP_TG_KFF_FILTER_GAIN",
    "SETUP_TG_TVF_GAIN",
    "SETUP_TG_EG_RELEASE_THRESH",
    "SETUP_MIDI_MIDI_GLOBAL_CH",
    "SETUP_MIDI_MIDI_DEVICE_ID",
};

const char *const PsPatchIdNames[605] = {
    "PATCH_MASTER_FINE_TUNE",
    "PATCH_MASTER_FINE_TUNE8",
    "PATCH_MASTER_COARSE_TUNE",
    "PATCH_MASTER_VOLUME",
    "PATCH_MASTER_PAN",
    "PATCH_CHORUS_RETURN",
    "PATCH_CHORUS_TO_DELAY",
    "PATCH_CHORUS_TO_REVERB",
    "PATCH_REVERB_RETURN",
    "PATCH_DELAY_TO_REVERB",
    "PATCH_DELAY_RETURN",
    "PATCH_COMP_POSITION",
    nullptr, // 12
    nullptr, // 13
    nullptr, // 14
    nullptr, // 15
    nullptr, // 16
    nullptr, // 17
    nullptr, // 18
    nullptr, // 19
    nullptr, // 20
    nullptr, // 21
    nullptr, // 22
    nullptr, // 23
    nullptr, // 24
    nullptr, // 25
    nullptr, // 26
    nullptr, // 27
    nullptr, // 28
    nullptr, // 29
    nullptr, // 30
    nullptr, // 31
    nullptr, // 32
    nullptr, // 33
    nullptr, // 34
    nullptr, // 35
    nullptr, // 36
    nullptr, // 37
    nullptr, // 38
    nullptr, // 39
    nullptr, // 40
    nullptr, // 41
    nullptr, // 42
    nullptr, // 43
    nullptr, // 44
    nullptr, // 45
    nullptr, // 46
    nullptr, // 47
    nullptr, // 48
    nullptr, // 49
    nullptr, // 50
    nullptr, // 51
    nullptr, // 52
    nullptr, // 53
    nullptr, // 54
    nullptr, // 55
    nullptr, // 56
    nullptr, // 57
    nullptr, // 58
    nullptr, // 59
    nullptr, // 60
    nullptr, // 61
    nullptr, // 62
    nullptr, // 63
    nullptr, // 64
    nullptr, // 65
    nullptr, // 66
    nullptr, // 67
    nullptr, // 68
    nullptr, // 69
    nullptr, // 70
    nullptr, // 71
    nullptr, // 72
    nullptr, // 73
    nullptr, // 74
    nullptr, // 75
    nullptr, // 76
    nullptr, // 77
    nullptr, // 78
    nullptr, // 79
    "PATCH_SYS_CHO_TYPE",
    "PATCH_SYS_CHO_RATE",
    "PATCH_SYS_CHO_DEPTH",
    "PATCH_SYS_CHO_FEEDBACK",
    "PATCH_SYS_CHO_TONE",
    "PATCH_SYS_CHO_INPUT",
    "PATCH_SYS_CHO_DELAY",
    nullptr, // 87
    nullptr, // 88
    nullptr, // 89
    nullptr, // 90
    nullptr, // 91
    nullptr, // 92
    nullptr, // 93
    nullptr, // 94
    nullptr, // 95
    "PATCH_SYS_DEL_TIME",
    "PATCH_SYS_DEL_RATIO_CENTER",
    "PATCH_SYS_DEL_RATIO_LEFT",
    "PATCH_SYS_DEL_RATIO_RIGHT",
    "PATCH_SYS_DEL_LEVEL_CENTER",
    "PATCH_SYS_DEL_LEVEL_LEFT",
    "PATCH_SYS_DEL_LEVEL_RIGHT",
    "PATCH_SYS_DEL_FEEDBACK",
    "PATCH_SYS_DEL_HIGH_DAMP",
    "PATCH_SYS_DEL_TEMPO_SYNC",
    nullptr, // 106
    nullptr, // 107
    nullptr, // 108
    nullptr, // 109
    nullptr, // 110
    nullptr, // 111
    nullptr, // 112
    nullptr, // 113
    nullptr, // 114
    nullptr, // 115
    nullptr, // 116
    nullptr, // 117
    nullptr, // 118
    nullptr, // 119
    nullptr, // 120
    nullptr, // 121
    nullptr, // 122
    nullptr, // 123
    nullptr, // 124
    nullptr, // 125
    nullptr, // 126
    nullptr, // 127
    "PATCH_SYS_REV_TYPE",
    "PATCH_SYS_REV_FEEDBACK",
    "PATCH_SYS_REV_ER_LEVEL",
    "PATCH_SYS_REV_DAMP",
    "PATCH_SYS_REV_TONE",
    "PATCH_SYS_REV_INPUT",
    nullptr, // 134
    nullptr, // 135
    nullptr, // 136
    nullptr, // 137
    nullptr, // 138
    nullptr, // 139
    nullptr, // 140
    nullptr, // 141
    nullptr, // 142
    nullptr, // 143
    nullptr, // 144
    nullptr, // 145
    nullptr, // 146
    nullptr, // 147
    nullptr, // 148
    nullptr, // 149
    nullptr, // 150
    nullptr, // 151
    nullptr, // 152
    nullptr, // 153
    nullptr, // 154
    nullptr, // 155
    nullptr, // 156
    nullptr, // 157
    nullptr, // 158
    nullptr, // 159
    "PATCH_MAS_EQ_LOW_FREQ",
    "PATCH_MAS_EQ_LOW_GAIN",
    "PATCH_MAS_EQ_MID1_FREQ",
    "PATCH_MAS_EQ_MID1_GAIN",
    "PATCH_MAS_EQ_MID2_FREQ",
    "PATCH_MAS_EQ_MID2_GAIN",
    "PATCH_MAS_EQ_HIGH_FREQ",
    "PATCH_MAS_EQ_HIGH_GAIN",
    "PATCH_MAS_EQ_INPUT",
    "PATCH_MAS_EQ_OUTPUT",
    nullptr, // 170
    nullptr, // 171
    nullptr, // 172
    nullptr, // 173
    nullptr, // 174
    nullptr, // 175
    nullptr, // 176
    nullptr, // 177
    nullptr, // 178
    nullptr, // 179
    nullptr, // 180
    nullptr, // 181
    nullptr, // 182
    nullptr, // 183
    nullptr, // 184
    nullptr, // 185
    nullptr, // 186
    nullptr, // 187
    nullptr, // 188
    nullptr, // 189
    nullptr, // 190
    nullptr, // 191
    "PATCH_MAS_LIM_THRESHOLD",
    "PATCH_MAS_LIM_RATIO",
    "PATCH_MAS_LIM_LEVEL",
    "PATCH_MAS_LIM_ATTACK",
    "PATCH_MAS_LIM_RELEASE",
    "PATCH_SYSTEM_RESO_STRING_RESONANCE",
    "PATCH_SYSTEM_RESO_DAMPER_RESONANCE",
    "PATCH_SYSTEM_RESO_DAMPER_RESONANCE_NOISE_ENABLE",
    nullptr, // 200
    nullptr, // 201
    nullptr, // 202
    nullptr, // 203
    nullptr, // 204
    nullptr, // 205
    nullptr, // 206
    nullptr, // 207
    nullptr, // 208
    nullptr, // 209
    nullptr, // 210
    nullptr, // 211
    nullptr, // 212
    nullptr, // 213
    nullptr, // 214
    nullptr, // 215
    nullptr, // 216
    nullptr, // 217
    nullptr, // 218
    nullptr, // 219
    nullptr, // 220
    nullptr, // 221
    nullptr, // 222
    nullptr, // 223
    "PATCH_PART_PART_ENABLE",
    "PATCH_PART_TONE_NUM",
    "PATCH_PART_FINE_TUNE",
    "PATCH_PART_COARSE_TUNE",
    "PATCH_PART_SCALE_TUNE_ENABLE",
    "PATCH_PART_RESONANCE_ENABLE",
    "PATCH_PART_RESONANCE_RETURN_LEVEL",
    "PATCH_PART_VOLUME",
    "PATCH_PART_ACMP_VOLUME",
    "PATCH_PART_PAN",
    "PATCH_PART_CHO_SEND",
    "PATCH_PART_REV_SEND",
    "PATCH_PART_DEL_SEND",
    "PATCH_PART_BEND_RANGE",
    "PATCH_PART_DSP_BYPASS",
    "PATCH_PART_ADDITIONAL_RESERVED_0",
    "PATCH_PART_ADDITIONAL_RESERVED_1",
    "PATCH_PART_ADDITIONAL_RESERVED_2",
    "PATCH_ETC_NAME",
    "PATCH_ETC_CHANGED",
    "PATCH_ETC_KNOB_ASSIGNABLE_PARAM",
    "PATCH_ETC_KNOB_ASSIGNABLE_VALUE",
    "PATCH_ETC_KNOB_ASSIGNABLE_MIN",
    "PATCH_ETC_KNOB_ASSIGNABLE_MAX",
    "PATCH_ETC_KNOB_ASSIGNABLE_MSB",
    "PATCH_ETC_KNOB_ASSIGNABLE_LSB",
    "PATCH_ETC_KNOB_ASSIGNABLE_DATATYPE",
    "PATCH_ETC_KNOB_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG",
    "PATCH_ETC_KNOB_ASSIGNABLE_ADDITIONAL_RESERVED_1",
    "PATCH_ETC_SLIDER_ASSIGNABLE_PARAM",
    "PATCH_ETC_SLIDER_ASSIGNABLE_VALUE",
    "PATCH_ETC_SLIDER_ASSIGNABLE_MIN",
    "PATCH_ETC_SLIDER_ASSIGNABLE_MAX",
    "PATCH_ETC_SLIDER_ASSIGNABLE_MSB",
    "PATCH_ETC_SLIDER_ASSIGNABLE_LSB",
    "PATCH_ETC_SLIDER_ASSIGNABLE_DATATYPE",
    "PATCH_ETC_SLIDER_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG",
    "PATCH_ETC_SLIDER_ASSIGNABLE_ADDITIONAL_RESERVED_1",
    "PATCH_ETC_MODULATION_ASSIGNABLE_PARAM",
    "PATCH_ETC_MODULATION_ASSIGNABLE_VALUE",
    "PATCH_ETC_MODULATION_ASSIGNABLE_MIN",
    "PATCH_ETC_MODULATION_ASSIGNABLE_MAX",
    "PATCH_ETC_MODULATION_ASSIGNABLE_MSB",
    "PATCH_ETC_MODULATION_ASSIGNABLE_LSB",
    "PATCH_ETC_MODULATION_ASSIGNABLE_DATATYPE",
    "PATCH_ETC_MODULATION_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG",
    "PATCH_ETC_MODULATION_ASSIGNABLE_ADDITIONAL_RESERVED_1",
    "PATCH_ETC_TEMPO",
    "PATCH_ETC_PHRASE_SEQ_NUMBER",
    "PATCH_ETC_HAMMER_RESPONSE",
    "PATCH_ETC_ZONE_ZONE_ENABLE",
    "PATCH_ETC_ZONE_KEYRANGE_LOW",
    "PATCH_ETC_ZONE_KEYRANGE_HI",
    "PATCH_ETC_ZONE_VELRANGE_LOW",
    "PATCH_ETC_ZONE_VELRANGE_HI",
    "PATCH_ETC_ZONE_BENDRANGE_LOW",
    "PATCH_ETC_ZONE_BENDRANGE_HI",
    "PATCH_ETC_ZONE_OCTAVESHIFT",
    "PATCH_ETC_ZONE_TRANSPOSE",
    "PATCH_ETC_ZONE_KNOB1_ENABLE",
    "PATCH_ETC_ZONE_KNOB2_ENABLE",
    "PATCH_ETC_ZONE_KNOB3_ENABLE",
    "PATCH_ETC_ZONE_KNOB4_ENABLE",
    "PATCH_ETC_ZONE_SLIDER1_ENABLE",
    "PATCH_ETC_ZONE_SLIDER2_ENABLE",
    "PATCH_ETC_ZONE_SLIDER3_ENABLE",
    "PATCH_ETC_ZONE_SLIDER4_ENABLE",
    "PATCH_ETC_ZONE_SLIDER5_ENABLE",
    "PATCH_ETC_ZONE_SLIDER6_ENABLE",
    "PATCH_ETC_ZONE_PEDAL1_ENABLE",
    "PATCH_ETC_ZONE_PEDAL2_ENABLE",
    "PATCH_ETC_ZONE_BENDER_ENABLE",
    "PATCH_ETC_ZONE_WHEEL_ENABLE",
    "PATCH_ETC_ZONE_ARPEGGIO_ENABLE",
    "PATCH_ETC_ZONE_PHRASE_ENABLE",
    "PATCH_ETC_ZONE_PROGBANK_MIDI_OUT",
    "PATCH_ETC_ZONE_PROGBANK_BANK_MSB",
    "PATCH_ETC_ZONE_PROGBANK_BANK_LSB",
    "PATCH_ETC_ZONE_PROGBANK_PROGRAM_CHANGE",
    "PATCH_ETC_ZONE_ARPEGGIO_TARGET",
    "PATCH_ETC_ZONE_ARPEGGIO_ORIGINAL_KEY",
    "PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER",
    "PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER",
    "PATCH_ETC_ZONE_ARPEGGIO_DATA_ARP_DATA",
    "PATCH_ETC_ZONE_TONEDATA_SAVED",
    "PATCH_ETC_ZONE_ARPDATA_SAVED",
    "PATCH_ETC_ZONE_ADDITIONAL_RESERVED_0",
    "PATCH_ETC_ZONE_ADDITIONAL_RESERVED_1",
    "PATCH_ETC_ZONE_ADDITIONAL_RESERVED_2",
    "PATCH_ETC_ADDITIONAL_ARPEGGIO_HOLD",
    nullptr, // 314
    nullptr, // 315
    "PATCH_ETC_MIDI_OUTCH",
    "PATCH_ETC_MIDI_INCH",
    "PATCH_ETC_MIDI_GENOUT",
    "PATCH_ETC_MIDI_MIDIOUT",
    "PATCH_ETC_MIDI_USBOUT",
    "PATCH_ETC_PEDAL_ON_VALUE",
    "PATCH_ETC_PEDAL_ON_RATE",
    "PATCH_ETC_PEDAL_OFF_VALUE",
    "PATCH_ETC_PEDAL_OFF_RATE",
    "PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_PARAM",
    "PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_VALUE",
    "PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MIN",
    "PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MAX",
    "PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MSB",
    "PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_LSB",
    "PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_DATATYPE",
    "PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG",
    "PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_ADDITIONAL_RESERVED_1",
    "PATCH_TONE_NAME",
    "PATCH_TONE_KEYON_TIMBRE_TYPE",
    "PATCH_TONE_KEYON_TIMBRE_NUM",
    "PATCH_TONE_KEYON_PRONOUNCE_KFF_TOUCH_SENS",
    "PATCH_TONE_KEYON_PRONOUNCE_TVF_TOUCH_SENS",
    "PATCH_TONE_KEYON_PRONOUNCE_TVA_TOUCH_SENS",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_CUTOFF",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_GAIN",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_LEVEL",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_RATE",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_CUTOFF",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_RESONANCE",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL",
    "PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE",
    "PATCH_TONE_KEYOFF_TIMBRE_TYPE",
    "PATCH_TONE_KEYOFF_TIMBRE_NUM",
    "PATCH_TONE_KEYOFF_PRONOUNCE_KFF_TOUCH_SENS",
    "PATCH_TONE_KEYOFF_PRONOUNCE_TVF_TOUCH_SENS",
    "PATCH_TONE_KEYOFF_PRONOUNCE_TVA_TOUCH_SENS",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_CUTOFF",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_GAIN",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_LEVEL",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_RATE",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_CUTOFF",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_RESONANCE",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_RATE",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL",
    "PATCH_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_RATE",
    "PATCH_TONE_TRIGGER_PRONOUNCE",
    "PATCH_TONE_KEYOFF_VELOCITY_SELECTOR",
    "PATCH_TONE_OCT_SHIFT",
    "PATCH_TONE_LINE_SELECT",
    "PATCH_TONE_LEVEL",
    "PATCH_TONE_TVA_KEYOFF_TOUCH_TBL",
    "PATCH_TONE_TVA_RATE_KEYOFF_DEPTH",
    "PATCH_TONE_TVF_KEYOFF_TOUCH_TBL",
    "PATCH_TONE_TVF_RATE_KEYOFF_DEPTH",
    "PATCH_TONE_KFF_KEYOFF_TOUCH_TBL",
    "PATCH_TONE_KFF_RATE_KEYOFF_DEPTH",
    "PATCH_TONE_SYS_FX_SEND_OVERRIDE",
    "PATCH_TONE_SYS_FX_SEND_CHO_SEND",
    "PATCH_TONE_SYS_FX_SEND_REV_SEND",
    "PATCH_TONE_SYS_FX_SEND_DEL_SEND",
    "PATCH_TONE_LFO_VIB_WAVE",
    "PATCH_TONE_LFO_VIB_RATE",
    "PATCH_TONE_LFO_VIB_AUTO_DELAY",
    "PATCH_TONE_LFO_VIB_AUTO_RISE",
    "PATCH_TONE_LFO_VIB_AUTO_DEPTH",
    "PATCH_TONE_LFO_VIB_MOD_DEPTH",
    "PATCH_TONE_LFO_VIB_AFTER_DEPTH",
    "PATCH_TONE_LFO_LFO_WAVE",
    "PATCH_TONE_LFO_LFO_RATE",
    "PATCH_TONE_LFO_LFO_FIL_AUTO_DELAY",
    "PATCH_TONE_LFO_LFO_FIL_AUTO_RISE",
    "PATCH_TONE_LFO_LFO_FIL_AUTO_DEPTH",
    "PATCH_TONE_LFO_LFO_FIL_MOD_DEPTH",
    "PATCH_TONE_LFO_LFO_FIL_AFTER_DEPTH",
    "PATCH_TONE_LFO_LFO_AMP_AUTO_DELAY",
    "PATCH_TONE_LFO_LFO_AMP_AUTO_RISE",
    "PATCH_TONE_LFO_LFO_AMP_AUTO_DEPTH",
    "PATCH_TONE_LFO_LFO_AMP_MOD_DEPTH",
    "PATCH_TONE_LFO_LFO_AMP_AFTER_DEPTH",
    "PATCH_TONE_EXTTBL_NUM",
    "PATCH_TONE_EXTTBL_TYPE",
    "PATCH_TONE_STRETCH_TUNING",
    "PATCH_TONE_CHANGED",
    "PATCH_TONE_DYNAMIC_PANNING",
    "PATCH_TONE_DSPPAN",
    "PATCH_TONE_DSP_NAME",
    "PATCH_TONE_DSP_ALGORITHM",
    "PATCH_TONE_DSP_PARAMETER7",
    "PATCH_TONE_DSP_PARAMETER16",
    "PATCH_TONE_ACOUSTIC_SIM_HAMMER_RESPONSE_ENABLE",
    "PATCH_TONE_ACOUSTIC_SIM_HAMMER_RESPONSE_TABLE",
    "PATCH_TONE_ACOUSTIC_SIM_HAMMER_TOUCH_TABLE",
    "PATCH_TONE_ACOUSTIC_SIM_LID_SIMULATOR_ENABLE",
    "PATCH_TONE_ACOUSTIC_SIM_LID_SIMULATOR_TABLE",
    "PATCH_TONE_ACOUSTIC_SIM_LID_SIMULATOR_DEPTH",
    "PATCH_TONE_ACOUSTIC_SIM_RESONATOR_NUMBER",
    "PATCH_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE",
    "PATCH_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE",
    "PATCH_TONE_ACOUSTIC_SIM_DAMPER_RESO_DEPTH",
    "PATCH_TONE_ACOUSTIC_SIM_STRING_RESO_DEPTH",
    "PATCH_TONE_ACOUSTIC_SIM_DAMPER_RESO_NOISE_ENABLE",
    "PATCH_TONE_ADDITIONAL_PORTAMENTO_TIME",
    "PATCH_TONE_ADDITIONAL_PORTAMENTO_ONOFF",
    "PATCH_TONE_ADDITIONAL_LEGATO_ONOFF",
    "PATCH_TONE_ADDITIONAL_MONOMODE_ONOFF",
    "PATCH_TONE_ADDITIONAL_DATA_VERSION",
    "PATCH_TONE_ADDITIONAL_RESERVED_0",
    "PATCH_TONE_ADDITIONAL_RESERVED_1",
    "PATCH_TONE_ADDITIONAL_RESERVED_2",
    "PATCH_TONE_ADDITIONAL_RESERVED_3",
    "PATCH_TONE_ADDITIONAL_RESERVED_4",
    "PATCH_LAYERTONE_OSC_ONOFF",
    "PATCH_LAYERTONE_OSC_SPLIT_NUMBER",
    "PATCH_LAYERTONE_OSC_SPLIT_UI_NUMBER",
    "PATCH_LAYERTONE_OSC_PRONOUNCIATION_KEYOFF",
    "PATCH_LAYERTONE_OSC_KEY_RANGE_LOW",
    "PATCH_LAYERTONE_OSC_KEY_RANGE_HIGH",
    "PATCH_LAYERTONE_OSC_VELOCITY_RANGE_LOW",
    "PATCH_LAYERTONE_OSC_VELOCITY_RANGE_HIGH",
    "PATCH_LAYERTONE_OSC_DSP",
    "PATCH_LAYERTONE_OSC_REVERB_SEND",
    "PATCH_LAYERTONE_OSC_CHORUS_SEND",
    "PATCH_LAYERTONE_OSC_DELAY_SEND",
    "PATCH_LAYERTONE_OSC_PITCH_LFO_LAYER_DEPTH",
    "PATCH_LAYERTONE_OSC_FILTER_LFO_LAYER_DEPTH",
    "PATCH_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH",
    "PATCH_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_KEY",
    "PATCH_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT",
    "PATCH_LAYERTONE_OSC_PITCH_OCTAVE_SHIFT",
    "PATCH_LAYERTONE_OSC_PITCH_KEY_FOLLOW",
    "PATCH_LAYERTONE_OSC_PITCH_KEY_FOLLOW_BASE",
    "PATCH_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL",
    "PATCH_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME",
    "PATCH_LAYERTONE_OSC_PITCH_SPLIT_SHIFT",
    "PATCH_LAYERTONE_OSC_FILTER_TYPE",
    "PATCH_LAYERTONE_OSC_FILTER_CUTOFF",
    "PATCH_LAYERTONE_OSC_FILTER_RESONANCE",
    "PATCH_LAYERTONE_OSC_FILTER_TOUCH_SENSITIVITY",
    "PATCH_LAYERTONE_OSC_FILTER_KEY_FOLLOW",
    "PATCH_LAYERTONE_OSC_FILTER_KEY_FOLLOW_BASE",
    "PATCH_LAYERTONE_OSC_FILTER_ENVELOPE_DEPTH",
    "PATCH_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL",
    "PATCH_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME",
    "PATCH_LAYERTONE_OSC_AMP_VOLUME",
    "PATCH_LAYERTONE_OSC_AMP_PAN",
    "PATCH_LAYERTONE_OSC_AMP_TOUCH_SENSITIVITY",
    "PATCH_LAYERTONE_OSC_AMP_KEY_FOLLOW",
    "PATCH_LAYERTONE_OSC_AMP_KEY_FOLLOW_BASE",
    "PATCH_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL",
    "PATCH_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME",
    "PATCH_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW",
    "PATCH_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE",
    "PATCH_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW",
    "PATCH_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE",
    "PATCH_LAYERTONE_VOLUME",
    "PATCH_LAYERTONE_DETUNE_NUMBER",
    "PATCH_LAYERTONE_PITCH_LOCK",
    "PATCH_LAYERTONE_LFO_VIB_WAVE",
    "PATCH_LAYERTONE_LFO_VIB_RATE",
    "PATCH_LAYERTONE_LFO_VIB_AUTO_DELAY",
    "PATCH_LAYERTONE_LFO_VIB_AUTO_RISE",
    "PATCH_LAYERTONE_LFO_VIB_AUTO_DEPTH",
    "PATCH_LAYERTONE_LFO_VIB_MOD_DEPTH",
    "PATCH_LAYERTONE_LFO_VIB_AFTER_DEPTH",
    "PATCH_LAYERTONE_LFO_LFO_WAVE",
    "PATCH_LAYERTONE_LFO_LFO_RATE",
    "PATCH_LAYERTONE_LFO_LFO_FIL_AUTO_DELAY",
    "PATCH_LAYERTONE_LFO_LFO_FIL_AUTO_RISE",
    "PATCH_LAYERTONE_LFO_LFO_FIL_AUTO_DEPTH",
    "PATCH_LAYERTONE_LFO_LFO_FIL_MOD_DEPTH",
    "PATCH_LAYERTONE_LFO_LFO_FIL_AFTER_DEPTH",
    "PATCH_LAYERTONE_LFO_LFO_AMP_AUTO_DELAY",
    "PATCH_LAYERTONE_LFO_LFO_AMP_AUTO_RISE",
    "PATCH_LAYERTONE_LFO_LFO_AMP_AUTO_DEPTH",
    "PATCH_LAYERTONE_LFO_LFO_AMP_MOD_DEPTH",
    "PATCH_LAYERTONE_LFO_LFO_AMP_AFTER_DEPTH",
    "PATCH_LAYERTONE_ADDITIONAL_RESERVED_0",
    "PATCH_DRUM_INSTRUMENTS_ASSIGN_GROUP",
    "PATCH_DRUM_INSTRUMENTS_LINE_SELECT",
    "PATCH_DRUM_INSTRUMENTS_RX_NOTEOFF",
    "PATCH_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT",
    "PATCH_DRUM_INSTRUMENTS_TVF_CUTOFF",
    "PATCH_DRUM_INSTRUMENTS_TVF_RESONANCE",
    "PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_DEPTH",
    "PATCH_DRUM_INSTRUMENTS_VOLUME",
    "PATCH_DRUM_INSTRUMENTS_PAN",
    "PATCH_DRUM_INSTRUMENTS_CHORUS_SEND",
    "PATCH_DRUM_INSTRUMENTS_REVERB_SEND",
    "PATCH_DRUM_INSTRUMENTS_DELAY_SEND",
    "PATCH_DRUM_INSTRUMENTS_DSP",
    "PATCH_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER",
    "PATCH_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL",
    "PATCH_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE",
    "PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_INIT_LEVEL",
    "PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_TIME",
    "PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_LEVEL",
    "PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_TIME",
    "PATCH_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_LEVEL",
    "PATCH_DRUM_INSTRUMENTS_TVA_ENVELOPE_INIT_LEVEL",
    "PATCH_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_TIME",
    "PATCH_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_LEVEL",
    "PATCH_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_TIME",
    "PATCH_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL",
    "PATCH_DRUM_INSTRUMENTS_ADDITIONAL_RESERVED_0",
    "PATCH_DRUM_INSTRUMENTS_SPLITS_RANGE_TOP",
    "PATCH_DRUM_INSTRUMENTS_SPLITS_NUMBER",
    "PATCH_DRUM_ADDITIONAL_RESERVED_0",
    "PATCH_DRUM_LFO_VIB_WAVE",
    "PATCH_DRUM_LFO_VIB_RATE",
    "PATCH_DRUM_LFO_VIB_AUTO_DELAY",
    "PATCH_DRUM_LFO_VIB_AUTO_RISE",
    "PATCH_DRUM_LFO_VIB_AUTO_DEPTH",
    "PATCH_DRUM_LFO_VIB_MOD_DEPTH",
    "PATCH_DRUM_LFO_VIB_AFTER_DEPTH",
    "PATCH_DRUM_LFO_LFO_WAVE",
    "PATCH_DRUM_LFO_LFO_RATE",
    "PATCH_DRUM_LFO_LFO_FIL_AUTO_DELAY",
    "PATCH_DRUM_LFO_LFO_FIL_AUTO_RISE",
    "PATCH_DRUM_LFO_LFO_FIL_AUTO_DEPTH",
    "PATCH_DRUM_LFO_LFO_FIL_MOD_DEPTH",
    "PATCH_DRUM_LFO_LFO_FIL_AFTER_DEPTH",
    "PATCH_DRUM_LFO_LFO_AMP_AUTO_DELAY",
    "PATCH_DRUM_LFO_LFO_AMP_AUTO_RISE",
    "PATCH_DRUM_LFO_LFO_AMP_AUTO_DEPTH",
    "PATCH_DRUM_LFO_LFO_AMP_MOD_DEPTH",
    "PATCH_DRUM_LFO_LFO_AMP_AFTER_DEPTH",
    nullptr, // 552
    nullptr, // 553
    nullptr, // 554
    nullptr, // 555
    nullptr, // 556
    nullptr, // 557
    nullptr, // 558
    nullptr, // 559
    nullptr, // 560
    nullptr, // 561
    nullptr, // 562
    nullptr, // 563
    nullptr, // 564
    nullptr, // 565
    nullptr, // 566
    nullptr, // 567
    nullptr, // 568
    nullptr, // 569
    nullptr, // 570
    nullptr, // 571
    nullptr, // 572
    nullptr, // 573
    nullptr, // 574
    nullptr, // 575
    nullptr, // 576
    nullptr, // 577
    nullptr, // 578
    nullptr, // 579
    nullptr, // 580
    nullptr, // 581
    nullptr, // 582
    nullptr, // 583
    nullptr, // 584
    nullptr, // 585
    nullptr, // 586
    nullptr, // 587
    nullptr, // 588
    nullptr, // 589
    nullptr, // 590
    nullptr, // 591
    nullptr, // 592
    nullptr, // 593
    nullptr, // 594
    nullptr, // 595
    nullptr, // 596
    nullptr, // 597
    nullptr, // 598
    nullptr, // 599
    "PATCH_ETC_ADDITIONAL_DAMPER_RESONANCE_NOISE_VOLUME",
    "PATCH_ETC_ADDITIONAL_DATA_VERSION",
    "PATCH_ETC_ADDITIONAL_RESERVED_0",
    "PATCH_ETC_ADDITIONAL_RESERVED_1",
    "PATCH_ETC_ADDITIONAL_RESERVED_2",
};

const char *const PsToneIdNames[103] = {
    "TONE_TONE_NAME",
    "TONE_TONE_KEYON_TIMBRE_TYPE",
    "TONE_TONE_KEYON_TIMBRE_NUM",
    "TONE_TONE_KEYON_PRONOUNCE_KFF_TOUCH_SENS",
    "TONE_TONE_KEYON_PRONOUNCE_TVF_TOUCH_SENS",
    "TONE_TONE_KEYON_PRONOUNCE_TVA_TOUCH_SENS",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_CUTOFF",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_GAIN",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_LEVEL",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_RATE",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_CUTOFF",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_RESONANCE",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL",
    "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE",
    "TONE_TONE_KEYOFF_TIMBRE_TYPE",
    "TONE_TONE_KEYOFF_TIMBRE_NUM",
    "TONE_TONE_KEYOFF_PRONOUNCE_KFF_TOUCH_SENS",
    "TONE_TONE_KEYOFF_PRONOUNCE_TVF_TOUCH_SENS",
    "TONE_TONE_KEYOFF_PRONOUNCE_TVA_TOUCH_SENS",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_CUTOFF",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_GAIN",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_LEVEL",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_RATE",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_CUTOFF",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_RESONANCE",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_RATE",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL",
    "TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_RATE",
    "TONE_TONE_TRIGGER_PRONOUNCE",
    "TONE_TONE_KEYOFF_VELOCITY_SELECTOR",
    "TONE_TONE_OCT_SHIFT",
    "TONE_TONE_LINE_SELECT",
    "TONE_TONE_LEVEL",
    "TONE_TONE_TVA_KEYOFF_TOUCH_TBL",
    "TONE_TONE_TVA_RATE_KEYOFF_DEPTH",
    "TONE_TONE_TVF_KEYOFF_TOUCH_TBL",
    "TONE_TONE_TVF_RATE_KEYOFF_DEPTH",
    "TONE_TONE_KFF_KEYOFF_TOUCH_TBL",
    "TONE_TONE_KFF_RATE_KEYOFF_DEPTH",
    "TONE_TONE_SYS_FX_SEND_OVERRIDE",
    "TONE_TONE_SYS_FX_SEND_CHO_SEND",
    "TONE_TONE_SYS_FX_SEND_REV_SEND",
    "TONE_TONE_SYS_FX_SEND_DEL_SEND",
    "TONE_TONE_LFO_VIB_WAVE",
    "TONE_TONE_LFO_VIB_RATE",
    "TONE_TONE_LFO_VIB_AUTO_DELAY",
    "TONE_TONE_LFO_VIB_AUTO_RISE",
    "TONE_TONE_LFO_VIB_AUTO_DEPTH",
    "TONE_TONE_LFO_VIB_MOD_DEPTH",
    "TONE_TONE_LFO_VIB_AFTER_DEPTH",
    "TONE_TONE_LFO_LFO_WAVE",
    "TONE_TONE_LFO_LFO_RATE",
    "TONE_TONE_LFO_LFO_FIL_AUTO_DELAY",
    "TONE_TONE_LFO_LFO_FIL_AUTO_RISE",
    "TONE_TONE_LFO_LFO_FIL_AUTO_DEPTH",
    "TONE_TONE_LFO_LFO_FIL_MOD_DEPTH",
    "TONE_TONE_LFO_LFO_FIL_AFTER_DEPTH",
    "TONE_TONE_LFO_LFO_AMP_AUTO_DELAY",
    "TONE_TONE_LFO_LFO_AMP_AUTO_RISE",
    "TONE_TONE_LFO_LFO_AMP_AUTO_DEPTH",
    "TONE_TONE_LFO_LFO_AMP_MOD_DEPTH",
    "TONE_TONE_LFO_LFO_AMP_AFTER_DEPTH",
    "TONE_TONE_EXTTBL_NUM",
    "TONE_TONE_EXTTBL_TYPE",
    "TONE_TONE_STRETCH_TUNING",
    "TONE_TONE_CHANGED",
    "TONE_TONE_DYNAMIC_PANNING",
    "TONE_TONE_DSPPAN",
    "TONE_TONE_DSP_NAME",
    "TONE_TONE_DSP_ALGORITHM",
    "TONE_TONE_DSP_PARAMETER7",
    "TONE_TONE_DSP_PARAMETER16",
    "TONE_TONE_ACOUSTIC_SIM_HAMMER_RESPONSE_ENABLE",
    "TONE_TONE_ACOUSTIC_SIM_HAMMER_RESPONSE_TABLE",
    "TONE_TONE_ACOUSTIC_SIM_HAMMER_TOUCH_TABLE",
    "TONE_TONE_ACOUSTIC_SIM_LID_SIMULATOR_ENABLE",
    "TONE_TONE_ACOUSTIC_SIM_LID_SIMULATOR_TABLE",
    "TONE_TONE_ACOUSTIC_SIM_LID_SIMULATOR_DEPTH",
    "TONE_TONE_ACOUSTIC_SIM_RESONATOR_NUMBER",
    "TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE",
    "TONE_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE",
    "TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_DEPTH",
    "TONE_TONE_ACOUSTIC_SIM_STRING_RESO_DEPTH",
    "TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_NOISE_ENABLE",
    "TONE_TONE_ADDITIONAL_PORTAMENTO_TIME",
    "TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF",
    "TONE_TONE_ADDITIONAL_LEGATO_ONOFF",
    "TONE_TONE_ADDITIONAL_MONOMODE_ONOFF",
    "TONE_TONE_ADDITIONAL_DATA_VERSION",
    "TONE_TONE_ADDITIONAL_RESERVED_0",
    "TONE_TONE_ADDITIONAL_RESERVED_1",
    "TONE_TONE_ADDITIONAL_RESERVED_2",
    "TONE_TONE_ADDITIONAL_RESERVED_3",
    "TONE_TONE_ADDITIONAL_RESERVED_4",
};

const char *const PsPianoIdNames[30] = {
    "PIANO_PIANO_LAYER_ENABLE",
    "PIANO_PIANO_LAYER_TUNE_TBL",
    "PIANO_PIANO_LAYER_PITCH_KEYCENT_PITCH_KEY",
    "PIANO_PIANO_LAYER_PITCH_KEYCENT_PITCH_CENT",
    "PIANO_PIANO_LAYER_VOLUME",
    "PIANO_PIANO_LAYER_PAN",
    "PIANO_PIANO_LAYER_PAN_KEYSCALING_TBL",
    "PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_RANGE_TOP",
    "PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_DAMPER_DISABLE",
    "PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_NUMBER",
    "PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_LEVEL",
    "PIANO_LFO_VIB_WAVE",
    "PIANO_LFO_VIB_RATE",
    "PIANO_LFO_VIB_AUTO_DELAY",
    "PIANO_LFO_VIB_AUTO_RISE",
    "PIANO_LFO_VIB_AUTO_DEPTH",
    "PIANO_LFO_VIB_MOD_DEPTH",
    "PIANO_LFO_VIB_AFTER_DEPTH",
    "PIANO_LFO_LFO_WAVE",
    "PIANO_LFO_LFO_RATE",
    "PIANO_LFO_LFO_FIL_AUTO_DELAY",
    "PIANO_LFO_LFO_FIL_AUTO_RISE",
    "PIANO_LFO_LFO_FIL_AUTO_DEPTH",
    "PIANO_LFO_LFO_FIL_MOD_DEPTH",
    "PIANO_LFO_LFO_FIL_AFTER_DEPTH",
    "PIANO_LFO_LFO_AMP_AUTO_DELAY",
    "PIANO_LFO_LFO_AMP_AUTO_RISE",
    "PIANO_LFO_LFO_AMP_AUTO_DEPTH",
    "PIANO_LFO_LFO_AMP_MOD_DEPTH",
    "PIANO_LFO_LFO_AMP_AFTER_DEPTH",
};

const char *const PsMelodyIdNames[28] = {
    "MELODY_VOLUME",
    "MELODY_DCO_NUMBER",
    "MELODY_REDAMPER_ENABLE",
    "MELODY_PAN_KEYSCALING_TBL",
    "MELODY_MELODY_SPLITS_NUMBER",
    "MELODY_MELODY_SPLITS_VELOCITY_RANGE_LOW",
    "MELODY_MELODY_SPLITS_VELOCITY_RANGE_HIGH",
    "MELODY_MELODY_SPLITS_KEY_RANGE_LOW",
    "MELODY_MELODY_SPLITS_KEY_RANGE_HIGH",
    "MELODY_LFO_VIB_WAVE",
    "MELODY_LFO_VIB_RATE",
    "MELODY_LFO_VIB_AUTO_DELAY",
    "MELODY_LFO_VIB_AUTO_RISE",
    "MELODY_LFO_VIB_AUTO_DEPTH",
    "MELODY_LFO_VIB_MOD_DEPTH",
    "MELODY_LFO_VIB_AFTER_DEPTH",
    "MELODY_LFO_LFO_WAVE",
    "MELODY_LFO_LFO_RATE",
    "MELODY_LFO_LFO_FIL_AUTO_DELAY",
    "MELODY_LFO_LFO_FIL_AUTO_RISE",
    "MELODY_LFO_LFO_FIL_AUTO_DEPTH",
    "MELODY_LFO_LFO_FIL_MOD_DEPTH",
    "MELODY_LFO_LFO_FIL_AFTER_DEPTH",
    "MELODY_LFO_LFO_AMP_AUTO_DELAY",
    "MELODY_LFO_LFO_AMP_AUTO_RISE",
    "MELODY_LFO_LFO_AMP_AUTO_DEPTH",
    "MELODY_LFO_LFO_AMP_MOD_DEPTH",
    "MELODY_LFO_LFO_AMP_AFTER_DEPTH",
};

const char *const PsDrumIdNames[49] = {
    "DRUM_DRUM_INSTRUMENTS_ASSIGN_GROUP",
    "DRUM_DRUM_INSTRUMENTS_LINE_SELECT",
    "DRUM_DRUM_INSTRUMENTS_RX_NOTEOFF",
    "DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT",
    "DRUM_DRUM_INSTRUMENTS_TVF_CUTOFF",
    "DRUM_DRUM_INSTRUMENTS_TVF_RESONANCE",
    "DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DEPTH",
    "DRUM_DRUM_INSTRUMENTS_VOLUME",
    "DRUM_DRUM_INSTRUMENTS_PAN",
    "DRUM_DRUM_INSTRUMENTS_CHORUS_SEND",
    "DRUM_DRUM_INSTRUMENTS_REVERB_SEND",
    "DRUM_DRUM_INSTRUMENTS_DELAY_SEND",
    "DRUM_DRUM_INSTRUMENTS_DSP",
    "DRUM_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER",
    "DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL",
    "DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE",
    "DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_INIT_LEVEL",
    "DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_TIME",
    "DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_LEVEL",
    "DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_TIME",
    "DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_LEVEL",
    "DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_INIT_LEVEL",
    "DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_TIME",
    "DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_LEVEL",
    "DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_TIME",
    "DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL",
    "DRUM_DRUM_INSTRUMENTS_ADDITIONAL_RESERVED_0",
    "DRUM_DRUM_INSTRUMENTS_SPLITS_RANGE_TOP",
    "DRUM_DRUM_INSTRUMENTS_SPLITS_NUMBER",
    "DRUM_DRUM_ADDITIONAL_RESERVED_0",
    "DRUM_DRUM_LFO_VIB_WAVE",
    "DRUM_DRUM_LFO_VIB_RATE",
    "DRUM_DRUM_LFO_VIB_AUTO_DELAY",
    "DRUM_DRUM_LFO_VIB_AUTO_RISE",
    "DRUM_DRUM_LFO_VIB_AUTO_DEPTH",
    "DRUM_DRUM_LFO_VIB_MOD_DEPTH",
    "DRUM_DRUM_LFO_VIB_AFTER_DEPTH",
    "DRUM_DRUM_LFO_LFO_WAVE",
    "DRUM_DRUM_LFO_LFO_RATE",
    "DRUM_DRUM_LFO_LFO_FIL_AUTO_DELAY",
    "DRUM_DRUM_LFO_LFO_FIL_AUTO_RISE",
    "DRUM_DRUM_LFO_LFO_FIL_AUTO_DEPTH",
    "DRUM_DRUM_LFO_LFO_FIL_MOD_DEPTH",
    "DRUM_DRUM_LFO_LFO_FIL_AFTER_DEPTH",
    "DRUM_DRUM_LFO_LFO_AMP_AUTO_DELAY",
    "DRUM_DRUM_LFO_LFO_AMP_AUTO_RISE",
    "DRUM_DRUM_LFO_LFO_AMP_AUTO_DEPTH",
    "DRUM_DRUM_LFO_LFO_AMP_MOD_DEPTH",
    "DRUM_DRUM_LFO_LFO_AMP_AFTER_DEPTH",
};

const char *const PsLMPianoIdNames[34] = {
    "LMPIANO_TUNE_TBL1",
    "LMPIANO_TUNE_TBL2",
    "LMPIANO_PITCH_KEYCENT_PITCH_KEY",
    "LMPIANO_PITCH_KEYCENT_PITCH_CENT",
    "LMPIANO_PIANO_CHANNEL_ENABLE",
    "LMPIANO_PIANO_CHANNEL_DAMPER_DISABLE",
    "LMPIANO_PIANO_CHANNEL_VOLUME",
    "LMPIANO_PIANO_CHANNEL_PAN",
    "LMPIANO_PIANO_CHANNEL_PAN_KEYSCALING_TBL",
    "LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_VELOCITY_RANGE_LOW",
    "LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_VELOCITY_RANGE_HIGH",
    "LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_NUMBER",
    "LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_MAX_LEVEL",
    "LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_LEVEL_DEPTH",
    "LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_LEVEL_CURVE_TBL",
    "LMPIANO_LFO_VIB_WAVE",
    "LMPIANO_LFO_VIB_RATE",
    "LMPIANO_LFO_VIB_AUTO_DELAY",
    "LMPIANO_LFO_VIB_AUTO_RISE",
    "LMPIANO_LFO_VIB_AUTO_DEPTH",
    "LMPIANO_LFO_VIB_MOD_DEPTH",
    "LMPIANO_LFO_VIB_AFTER_DEPTH",
    "LMPIANO_LFO_LFO_WAVE",
    "LMPIANO_LFO_LFO_RATE",
    "LMPIANO_LFO_LFO_FIL_AUTO_DELAY",
    "LMPIANO_LFO_LFO_FIL_AUTO_RISE",
    "LMPIANO_LFO_LFO_FIL_AUTO_DEPTH",
    "LMPIANO_LFO_LFO_FIL_MOD_DEPTH",
    "LMPIANO_LFO_LFO_FIL_AFTER_DEPTH",
    "LMPIANO_LFO_LFO_AMP_AUTO_DELAY",
    "LMPIANO_LFO_LFO_AMP_AUTO_RISE",
    "LMPIANO_LFO_LFO_AMP_AUTO_DEPTH",
    "LMPIANO_LFO_LFO_AMP_MOD_DEPTH",
    "LMPIANO_LFO_LFO_AMP_AFTER_DEPTH",
};

const char *const PsLMMelodyIdNames[33] = {
    "LMMELODY_VOLUME",
    "LMMELODY_DCO_NUMBER",
    "LMMELODY_REDAMPER_ENABLE",
    "LMMELODY_PAN_KEYSCALING_TBL",
    "LMMELODY_MELODY_SPLITS_VELO_SPLITS_NUMBER",
    "LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELOCITY_RANGE_LOW",
    "LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELOCITY_RANGE_HIGH",
    "LMMELODY_MELODY_SPLITS_VELO_SPLITS_MAX_LEVEL",
    "LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELO_LEVEL_DEPTH",
    "LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELO_LEVEL_CURVE_TBL",
    "LMMELODY_MELODY_SPLITS_VELO_SPLITS_CONT_LEVEL_DEPTH",
    "LMMELODY_MELODY_SPLITS_VELO_SPLITS_CONT_LEVEL_CURVE_TBL",
    "LMMELODY_MELODY_SPLITS_KEY_RANGE_LOW",
    "LMMELODY_MELODY_SPLITS_KEY_RANGE_HIGH",
    "LMMELODY_LFO_VIB_WAVE",
    "LMMELODY_LFO_VIB_RATE",
    "LMMELODY_LFO_VIB_AUTO_DELAY",
    "LMMELODY_LFO_VIB_AUTO_RISE",
    "LMMELODY_LFO_VIB_AUTO_DEPTH",
    "LMMELODY_LFO_VIB_MOD_DEPTH",
    "LMMELODY_LFO_VIB_AFTER_DEPTH",
    "LMMELODY_LFO_LFO_WAVE",
    "LMMELODY_LFO_LFO_RATE",
    "LMMELODY_LFO_LFO_FIL_AUTO_DELAY",
    "LMMELODY_LFO_LFO_FIL_AUTO_RISE",
    "LMMELODY_LFO_LFO_FIL_AUTO_DEPTH",
    "LMMELODY_LFO_LFO_FIL_MOD_DEPTH",
    "LMMELODY_LFO_LFO_FIL_AFTER_DEPTH",
    "LMMELODY_LFO_LFO_AMP_AUTO_DELAY",
    "LMMELODY_LFO_LFO_AMP_AUTO_RISE",
    "LMMELODY_LFO_LFO_AMP_AUTO_DEPTH",
    "LMMELODY_LFO_LFO_AMP_MOD_DEPTH",
    "LMMELODY_LFO_LFO_AMP_AFTER_DEPTH",
};

const char *const PsLayerToneIdNames[66] = {
    "LAYERTONE_LAYERTONE_OSC_ONOFF",
    "LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER",
    "LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER",
    "LAYERTONE_LAYERTONE_OSC_PRONOUNCIATION_KEYOFF",
    "LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW",
    "LAYERTONE_LAYERTONE_OSC_KEY_RANGE_HIGH",
    "LAYERTONE_LAYERTONE_OSC_VELOCITY_RANGE_LOW",
    "LAYERTONE_LAYERTONE_OSC_VELOCITY_RANGE_HIGH",
    "LAYERTONE_LAYERTONE_OSC_DSP",
    "LAYERTONE_LAYERTONE_OSC_REVERB_SEND",
    "LAYERTONE_LAYERTONE_OSC_CHORUS_SEND",
    "LAYERTONE_LAYERTONE_OSC_DELAY_SEND",
    "LAYERTONE_LAYERTONE_OSC_PITCH_LFO_LAYER_DEPTH",
    "LAYERTONE_LAYERTONE_OSC_FILTER_LFO_LAYER_DEPTH",
    "LAYERTONE_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH",
    "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_KEY",
    "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT",
    "LAYERTONE_LAYERTONE_OSC_PITCH_OCTAVE_SHIFT",
    "LAYERTONE_LAYERTONE_OSC_PITCH_KEY_FOLLOW",
    "LAYERTONE_LAYERTONE_OSC_PITCH_KEY_FOLLOW_BASE",
    "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL",
    "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME",
    "LAYERTONE_LAYERTONE_OSC_PITCH_SPLIT_SHIFT",
    "LAYERTONE_LAYERTONE_OSC_FILTER_TYPE",
    "LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF",
    "LAYERTONE_LAYERTONE_OSC_FILTER_RESONANCE",
    "LAYERTONE_LAYERTONE_OSC_FILTER_TOUCH_SENSITIVITY",
    "LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW",
    "LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW_BASE",
    "LAYERTONE_LAYERTONE_OSC_FILTER_ENVELOPE_DEPTH",
    "LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL",
    "LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME",
    "LAYERTONE_LAYERTONE_OSC_AMP_VOLUME",
    "LAYERTONE_LAYERTONE_OSC_AMP_PAN",
    "LAYERTONE_LAYERTONE_OSC_AMP_TOUCH_SENSITIVITY",
    "LAYERTONE_LAYERTONE_OSC_AMP_KEY_FOLLOW",
    "LAYERTONE_LAYERTONE_OSC_AMP_KEY_FOLLOW_BASE",
    "LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL",
    "LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME",
    "LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW",
    "LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE",
    "LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW",
    "LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE",
    "LAYERTONE_LAYERTONE_VOLUME",
    "LAYERTONE_LAYERTONE_DETUNE_NUMBER",
    "LAYERTONE_LAYERTONE_PITCH_LOCK",
    "LAYERTONE_LAYERTONE_LFO_VIB_WAVE",
    "LAYERTONE_LAYERTONE_LFO_VIB_RATE",
    "LAYERTONE_LAYERTONE_LFO_VIB_AUTO_DELAY",
    "LAYERTONE_LAYERTONE_LFO_VIB_AUTO_RISE",
    "LAYERTONE_LAYERTONE_LFO_VIB_AUTO_DEPTH",
    "LAYERTONE_LAYERTONE_LFO_VIB_MOD_DEPTH",
    "LAYERTONE_LAYERTONE_LFO_VIB_AFTER_DEPTH",
    "LAYERTONE_LAYERTONE_LFO_LFO_WAVE",
    "LAYERTONE_LAYERTONE_LFO_LFO_RATE",
    "LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_DELAY",
    "LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_RISE",
    "LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_DEPTH",
    "LAYERTONE_LAYERTONE_LFO_LFO_FIL_MOD_DEPTH",
    "LAYERTONE_LAYERTONE_LFO_LFO_FIL_AFTER_DEPTH",
    "LAYERTONE_LAYERTONE_LFO_LFO_AMP_AUTO_DELAY",
    "LAYERTONE_LAYERTONE_LFO_LFO_AMP_AUTO_RISE",
    "LAYERTONE_LAYERTONE_LFO_LFO_AMP_AUTO_DEPTH",
    "LAYERTONE_LAYERTONE_LFO_LFO_AMP_MOD_DEPTH",
    "LAYERTONE_LAYERTONE_LFO_LFO_AMP_AFTER_DEPTH",
    "LAYERTONE_LAYERTONE_ADDITIONAL_RESERVED_0",
};

const char *const PsSplitIdNames[49] = {
    "SPLIT_PITCH_KEYCENT_PITCH_KEY",
    "SPLIT_PITCH_KEYCENT_PITCH_CENT",
    "SPLIT_CENT_PER_KEY",
    "SPLIT_PITCH_ENV_LEVEL",
    "SPLIT_PITCH_ENV_RATE",
    "SPLIT_KFF_FILTER_TYPE",
    "SPLIT_KFF_CUTOFF",
    "SPLIT_KFF_CUTOFF_KEYSCALING_TBL",
    "SPLIT_KFF_GAIN",
    "SPLIT_KFF_GAIN_KEYSCALING_TBL",
    "SPLIT_KFF_TOUCH_TBL",
    "SPLIT_KFF_TOUCHDEPTH",
    "SPLIT_KFF_DECAYRATE_KEYSCALING_TBL",
    "SPLIT_TVF_FILTER_TYPE",
    "SPLIT_TVF_RESONANCE",
    "SPLIT_TVF_CUTOFF",
    "SPLIT_TVF_TOUCH_TBL",
    "SPLIT_TVF_TOUCHDEPTH",
    "SPLIT_TVF_DECAYRATE_KEYSCALING_TBL",
    "SPLIT_TVF_CUTOFF_KEYSCALING_TBL",
    "SPLIT_TVA_TOUCH_TBL",
    "SPLIT_TVA_TOUCH_DEPTH",
    "SPLIT_TVA_DECAYRATE_KEYSCALING_TBL",
    "SPLIT_TVF_TVA_ATTACK_RATE_TOUCH_TBL",
    "SPLIT_VOLUME",
    "SPLIT_PAN",
    "SPLIT_AMP_TOUCH_TBL",
    "SPLIT_AMP_TOUCHDEPTH",
    "SPLIT_AMP_KEYSCALING_TBL",
    "SPLIT_WAVE_SPLITS_KEY_LOW",
    "SPLIT_WAVE_SPLITS_KEY_HIGH",
    "SPLIT_WAVE_SPLITS_WAVE_NUMBER",
    "SPLIT_WAVE_SPLITS_GAIN_OFFSET",
    "SPLIT_WAVE_SPLITS_CUTOFF_OFFSET",
    "SPLIT_WAVE_SPLITS_AMP_OFFSET",
    "SPLIT_WAVE_SPLITS_KFF_ENV_NUMBER",
    "SPLIT_WAVE_SPLITS_TVF_ENV_NUMBER",
    "SPLIT_WAVE_SPLITS_TVA_ENV_NUMBER",
    "SPLIT_WAVE_SPLITS_WAVE_START_TYPE",
    "SPLIT_WAVE_SPLITS_WAVE_LOOP_TYPE",
    "SPLIT_LOOP_ENV_CONTROL_KFF_STEP_NUMBER",
    "SPLIT_LOOP_ENV_CONTROL_TVF_STEP_NUMBER",
    "SPLIT_LOOP_ENV_CONTROL_TVA_STEP_NUMBER",
    "SPLIT_KFF_ENV_STEP_RATE_GAIN_LEVEL",
    "SPLIT_KFF_ENV_STEP_RATE_GAIN_RATE",
    "SPLIT_TVF_ENV_STEP_RATE_LEVEL_LEVEL",
    "SPLIT_TVF_ENV_STEP_RATE_LEVEL_RATE",
    "SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL",
    "SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE",
};

const char *const PsInstIdNames[31] = {
    "INST_PITCH_KEYCENT_PITCH_KEY_CENT",
    "INST_WAVE_NUMBER",
    "INST_WAVE_START_TYPE",
    "INST_WAVE_LOOP_TYPE",
    "INST_PITCH_ENV_LEVEL",
    "INST_PITCH_ENV_RATE",
    "INST_KFF_FILTER_TYPE",
    "INST_KFF_CUTOFF",
    "INST_KFF_GAIN",
    "INST_KFF_TOUCH_TBL",
    "INST_KFF_TOUCHDEPTH",
    "INST_TVF_FILTER_TYPE",
    "INST_TVF_RESONANCE",
    "INST_TVF_CUTOFF",
    "INST_TVF_TOUCH_TBL",
    "INST_TVF_TOUCHDEPTH",
    "INST_TVA_TOUCH_TBL",
    "INST_TVA_TOUCH_DEPTH",
    "INST_TVF_TVA_ATTACK_RATE_TOUCH_TBL",
    "INST_VOLUME",
    "INST_AMP_TOUCH_TBL",
    "INST_AMP_TOUCHDEPTH",
    "INST_LOOP_ENV_CONTROL_KFF_STEP_NUMBER",
    "INST_LOOP_ENV_CONTROL_TVF_STEP_NUMBER",
    "INST_LOOP_ENV_CONTROL_TVA_STEP_NUMBER",
    "INST_KFF_ENV_STEP_RATE_GAIN_LEVEL",
    "INST_KFF_ENV_STEP_RATE_GAIN_RATE",
    "INST_TVF_ENV_STEP_RATE_LEVEL_LEVEL",
    "INST_TVF_ENV_STEP_RATE_LEVEL_RATE",
    "INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL",
    "INST_TVA_ENV_STEP_RATE_LEVEL_RATE",
};

const char *const PsWaveParamIdNames[21] = {
    "WAVEPARAM_SAMPLING_RATE",
    "WAVEPARAM_PITCH_KEYCENT_PITCH_KEY_CENT",
    "WAVEPARAM_LOOP_TUNE_LEVEL",
    "WAVEPARAM_LOOP_TUNE_RATE",
    "WAVEPARAM_WAVE_FORMAT",
    "WAVEPARAM_NORMALIZATION_VALUE",
    "WAVEPARAM_ORIGINAL_KEY",
    "WAVEPARAM_START_POINTS_POINT",
    "WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_PRE_AMP",
    "WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_BASE_AMP",
    "WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_NEXT_AMP",
    "WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_NEXT_TO_NEXT_AMP",
    "WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_HEADER",
    "WAVEPARAM_LOOP_POINTS_TOP",
    "WAVEPARAM_LOOP_POINTS_POINT",
    "WAVEPARAM_LOOP_POINTS_END",
    "WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_PRE_AMP",
    "WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_BASE_AMP",
    "WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_NEXT_AMP",
    "WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_NEXT_TO_NEXT_AMP",
    "WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_HEADER",
};

const char *const PsWaveDataIdNames[2] = {
    "WAVEDATA_INFO_ADDRESS",
    "WAVEDATA_INFO_SIZE",
};

const char *const PsDspIdNames[4] = {
    "DSP_DSP_NAME",
    "DSP_DSP_ALGORITHM",
    "DSP_DSP_PARAMETER7",
    "DSP_DSP_PARAMETER16",
};

const char *const PsKeyscannerIdNames[28] = {
    "KEYSCANNER_CONTROL_RESOLUTION",
    "KEYSCANNER_CONTROL_PAD_ON_CHATTER",
    "KEYSCANNER_CONTROL_PAD_OFF_CHATTER",
    "KEYSCANNER_CONTROL_KEY_ON_CHATTER",
    "KEYSCANNER_CONTROL_KEY_OFF_CHATTER",
    "KEYSCANNER_SLAVE_CONTROL_RESOLUTION",
    "KEYSCANNER_SLAVE_CONTROL_PAD_ON_CHATTER",
    "KEYSCANNER_SLAVE_CONTROL_PAD_OFF_CHATTER",
    "KEYSCANNER_SLAVE_CONTROL_KEY_ON_CHATTER",
    "KEYSCANNER_SLAVE_CONTROL_KEY_OFF_CHATTER",
    "KEYSCANNER_VELOCITY_KEY_CORRECT",
    "KEYSCANNER_SLAVE_VELOCITY_KEY_CORRECT",
    "KEYSCANNER_SENSE_BIAS_WHITE_BIAS",
    "KEYSCANNER_SENSE_BIAS_BLACK_BIAS",
    "KEYSCANNER_SENSE_WHITE_CURVE",
    "KEYSCANNER_SENSE_BLACK_CURVE",
    "KEYSCANNER_SLAVE_SENSE_BIAS_WHITE_BIAS",
    "KEYSCANNER_SLAVE_SENSE_BIAS_BLACK_BIAS",
    "KEYSCANNER_SLAVE_SENSE_WHITE_CURVE",
    "KEYSCANNER_SLAVE_SENSE_BLACK_CURVE",
    "KEYSCANNER_CORRECT_WHITE_S",
    "KEYSCANNER_CORRECT_WHITE_K",
    "KEYSCANNER_CORRECT_WHITE_C",
    "KEYSCANNER_CORRECT_BLACK_S",
    "KEYSCANNER_CORRECT_BLACK_K",
    "KEYSCANNER_CORRECT_BLACK_C",
    "KEYSCANNER_DELAY_TBL",
    "KEYSCANNER_DELAY_DCRS",
};

const char *const PsScaleTuneIdNames[2] = {
    "SCALETUNE_NOTE",
    "SCALETUNE_A_KEY_MODE",
};

const char *const PsStretchTuneIdNames[1] = {
    "STRETCHTUNE_LAYER_SPLIT_KEYTUNE",
};

const char *const PsExtTblIdNames[1] = {
    "EXTTBL_DATA_VALUE",
};

const char *const PsTableIdNames[1] = {
    "TABLE_DAMPER",
};

const char *const PsToneStretchTuneIdNames[1] = {
    "TONESTRETCHTUNE_KEYTUNE",
};

const char *const PsSMFIdNames[3] = {
    "SMF_NAME",
    "SMF_ADDRESS",
    "SMF_SIZE",
};

const char *const PsArpeggioDirIdNames[3] = {
    "ARPEGGIODIR_NAME",
    "ARPEGGIODIR_ADDRESS",
    "ARPEGGIODIR_SIZE",
};

const char *const PsPhraseDirIdNames[3] = {
    "PHRASEDIR_NAME",
    "PHRASEDIR_ADDRESS",
    "PHRASEDIR_SIZE",
};

const char *const PsSongDirIdNames[3] = {
    "SONGDIR_NAME",
    "SONGDIR_ADDRESS",
    "SONGDIR_SIZE",
};

const char *const PsLcdControllerIdNames[2] = {
    "LCDCONTROLLER_DMX_SCREEN",
    "LCDCONTROLLER_DMX_UPDATE",
};

const char *const PsSpecIdNames[82] = {
    "SPEC_PATCH_NUMBER",
    "SPEC_PATCH_FILTER",
    "SPEC_STARTUP_ITEMSELECT",
    "SPEC_SETTING_TUNE",
    "SPEC_SETTING_COARSE",
    "SPEC_RELATIVE_TEMPO_NRT",
    "SPEC_RELATIVE_TEMPO_DNT",
    "SPEC_RELATIVE_TEMPO_ORG",
    "SPEC_PLAYMODE",
    "SPEC_TRANSPOSE",
    "SPEC_OCTAVE_SHIFT",
    "SPEC_EXTERNAL_VOLUME",
    "SPEC_KEYBOARD_CHANNEL",
    "SPEC_LOCAL_CONTROL",
    "SPEC_SEQ_MIDIOUT",
    "SPEC_CARD_SONG_NUMBER",
    "SPEC_LCD_CONTRAST",
    "SPEC_PANEL_LOCK",
    "SPEC_APO_MODE",
    "SPEC_AUTO_RESUME",
    "SPEC_TONECATE1",
    "SPEC_TONECATE2",
    "SPEC_TONECATE3",
    "SPEC_TONECATE4",
    "SPEC_TONECATE5",
    "SPEC_TONECATE6",
    "SPEC_TONECATE7",
    "SPEC_TONECATE8",
    "SPEC_PATCHCATE1",
    "SPEC_PATCHCATE2",
    "SPEC_PATCHCATE3",
    "SPEC_PATCHCATE4",
    "SPEC_PATCHCATE5",
    "SPEC_PATCH_PRESET",
    "SPEC_PATCH_USER",
    "SPEC_TONE_PRESET",
    "SPEC_TONE_USER",
    "SPEC_SEQ_PRESET",
    "SPEC_SEQ_USER",
    "SPEC_PHRASE_PRESET",
    "SPEC_PHRASE_USER",
    "SPEC_ARPEGGIO_PRESET",
    "SPEC_ARPEGGIO_USER",
    "SPEC_MIDIOUT_SELECT",
    "SPEC_USBOUT_SELECT",
    "SPEC_MIDIIN_ENABLE",
    "SPEC_USBIN_ENABLE",
    "SPEC_SYNC_MODE",
    "SPEC_PATCH_PC_ENABLE",
    "SPEC_STEPSEQ_PC_ENABLE",
    "SPEC_PHRASE_PC_ENABLE",
    "SPEC_ARPEGGIO_PC_ENABLE",
    "SPEC_DEVICE_ID",
    "SPEC_BASIC_CH",
    "SPEC_PHRASE_TMP",
    "SPEC_DATANUM_TMP",
    "SPEC_PEDAL1_FILTER",
    "SPEC_PEDAL2_FILTER",
    "SPEC_INIT_BY_WAVE",
    nullptr, // 59
    nullptr, // 60
    nullptr, // 61
    nullptr, // 62
    nullptr, // 63
    "SPEC_TOUCH_CURVE",
    "SPEC_TOUCH_OFF_VELOCITY",
    "SPEC_TOUCH_HIGH_RESO_VELOCITY_ENABLE",
    "SPEC_TEMPER_TEMPER_TYPE",
    "SPEC_TEMPER_BASE_NOTE",
    "SPEC_PHRASE_GUIDE",
    "SPEC_PHRASE_PRECOUNT",
    "SPEC_PHRASE_HIGH_RESO_REC",
    "SPEC_ADDITIONAL_MIDI_RX_FLAG",
    "SPEC_ADDITIONAL_AUDIO_VOLUME",
    "SPEC_ADDITIONAL_SYSFX_BYPASS_ONOFF",
    "SPEC_ADDITIONAL_MASFX_BYPASS_ONOFF",
    "SPEC_ADDITIONAL_DATA_VERSION",
    "SPEC_ADDITIONAL_RESERVED_0",
    "SPEC_ADDITIONAL_RESERVED_1",
    "SPEC_ADDITIONAL_RESERVED_2",
    "SPEC_ADDITIONAL_RESERVED_3",
    "SPEC_ADDITIONAL_RESERVED_4",
};

const char *const PsResonatorIdNames[21] = {
    "RESONATOR_ENABLE",
    "RESONATOR_TOTAL_VOLUME",
    "RESONATOR_DAMPER_ENV_ATK_RATE",
    "RESONATOR_RESO_ENV_ATK_RATE",
    "RESONATOR_RESO_TONE_NUMBER",
    "RESONATOR_DAMPER_NOISE_TOUCH_TBL",
    "RESONATOR_DAMPER_NOISE_KEYSCALING_TBL",
    "RESONATOR_DAMPERNOISE_HPF_CUTOFF",
    "RESONATOR_DAMPERNOISE_DAMPERENV_LEVEL_OFFSET",
    "RESONATOR_DAMPERNOISE_DAMPERENV_DECAY_RATE",
    "RESONATOR_DAMPERNOISE_DAMPERENV_RELEASE_RATE",
    "RESONATOR_DAMPERRESO_HPF_CUTOFF",
    "RESONATOR_DAMPERRESO_COMBFILTER_READ",
    "RESONATOR_DAMPERRESO_COMBFILTER_WRITE",
    "RESONATOR_DAMPERRESO_COMBFILTER_FEEDBACK",
    "RESONATOR_DAMPERRESO_DAMPERENV_LEVEL_OFFSET",
    "RESONATOR_DAMPERRESO_DAMPERENV_DECAY_RATE",
    "RESONATOR_DAMPERRESO_DAMPERENV_RELEASE_RATE",
    "RESONATOR_DAMPERRESO_RESOENV_LEVEL_OFFSET",
    "RESONATOR_DAMPERRESO_RESOENV_DECAY_RATE",
    "RESONATOR_DAMPERRESO_RESOENV_RELEASE_RATE",
};

const PsCategoryRecordData PsCategoryRecords[28] = {
    {System, "System", "SYSTEM", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, PsSystemParameterAttribTable, PsSystemIdNames, 206},
    {Setup, "Setup", "SETUP", {1, 0, 0}, {0, 1, 1}, {0, 1, 1}, {1, 1, 1}, {2, 0, 1}, PsSetupParameterAttribTable, PsSetupIdNames, 32},
    {Patch, "Patch", "PATCH", {0, 0, 0}, {100, 0, 99}, {101, 100, 200}, {1, 201, 201}, {202, 0, 201}, PsPatchParameterAttribTable, PsPatchIdNames, 605},
    {Tone, "Tone", "TONE", {370, 0, 369}, {350, 370, 719}, {160, 720, 879}, {16, 880, 895}, {896, 0, 895}, PsToneParameterAttribTable, PsToneIdNames, 103},
    {Piano, "Piano", "PIANO", {12, 0, 11}, {0, 12, 12}, {0, 12, 12}, {0, 12, 12}, {12, 0, 11}, PsPianoParameterAttribTable, PsPianoIdNames, 30},
    {Melody, "Melody", "MELODY", {300, 0, 299}, {0, 300, 300}, {0, 300, 300}, {0, 300, 300}, {300, 0, 299}, PsMelodyParameterAttribTable, PsMelodyIdNames, 28},
    {Drum, "Drum", "DRUM", {22, 0, 21}, {20, 22, 41}, {0, 42, 42}, {1, 42, 42}, {43, 0, 42}, PsDrumParameterAttribTable, PsDrumIdNames, 49},
    {LMPiano, "LMPiano", "LMPIANO", {30, 0, 29}, {0, 30, 30}, {0, 30, 30}, {0, 30, 30}, {30, 0, 29}, PsLMPianoParameterAttribTable, PsLMPianoIdNames, 34},
    {LMMelody, "LMMelody", "LMMELODY", {1, 0, 0}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 0, 0}, PsLMMelodyParameterAttribTable, PsLMMelodyIdNames, 33},
    {LayerTone, "LayerTone", "LAYERTONE", {50, 0, 49}, {150, 50, 199}, {150, 200, 349}, {2, 350, 351}, {352, 0, 351}, PsLayerToneParameterAttribTable, PsLayerToneIdNames, 66},
    {Split, "Split", "SPLIT", {800, 0, 799}, {0, 800, 800}, {0, 800, 800}, {0, 800, 800}, {800, 0, 799}, PsSplitParameterAttribTable, PsSplitIdNames, 49},
    {Inst, "Inst", "INST", {350, 0, 349}, {0, 350, 350}, {0, 350, 350}, {0, 350, 350}, {350, 0, 349}, PsInstParameterAttribTable, PsInstIdNames, 31},
    {WaveParam, "WaveParam", "WAVEPARAM", {2120, 0, 2119}, {0, 2120, 2120}, {0, 2120, 2120}, {0, 2120, 2120}, {2120, 0, 2119}, PsWaveParamParameterAttribTable, PsWaveParamIdNames, 21},
    {WaveData, "WaveData", "WAVEDATA", {2120, 0, 2119}, {0, 2120, 2120}, {0, 2120, 2120}, {0, 2120, 2120}, {2120, 0, 2119}, PsWaveDataParameterAttribTable, PsWaveDataIdNames, 2},
    {Dsp, "Dsp", "DSP", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {4, 0, 3}, {4, 0, 3}, PsDspParameterAttribTable, PsDspIdNames, 4},
    {Keyscanner, "Keyscanner", "KEYSCANNER", {1, 0, 0}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 0, 0}, PsKeyscannerParameterAttribTable, PsKeyscannerIdNames, 28},
    {ScaleTune, "ScaleTune", "SCALETUNE", {17, 0, 16}, {0, 17, 17}, {0, 17, 17}, {1, 17, 17}, {18, 0, 17}, PsScaleTuneParameterAttribTable, PsScaleTuneIdNames, 2},
    {StretchTune, "StretchTune", "STRETCHTUNE", {32, 0, 31}, {0, 32, 32}, {0, 32, 32}, {1, 32, 32}, {33, 0, 32}, PsStretchTuneParameterAttribTable, PsStretchTuneIdNames, 1},
    {ExtTbl, "ExtTbl", "EXTTBL", {4, 0, 3}, {0, 4, 4}, {0, 4, 4}, {1, 4, 4}, {5, 0, 4}, PsExtTblParameterAttribTable, PsExtTblIdNames, 1},
    {Table, "Table", "TABLE", {4, 0, 3}, {0, 4, 4}, {0, 4, 4}, {4, 4, 7}, {8, 0, 7}, PsTableParameterAttribTable, PsTableIdNames, 1},
    {ToneStretchTune, "ToneStretchTune", "TONESTRETCHTUNE", {8, 0, 7}, {0, 8, 8}, {0, 8, 8}, {1, 8, 8}, {9, 0, 8}, PsToneStretchTuneParameterAttribTable, PsToneStretchTuneIdNames, 1},
    {SMF, "SMF", "SMF", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 0, 9}, {10, 0, 9}, PsSMFParameterAttribTable, PsSMFIdNames, 3},
    {ArpeggioDir, "ArpeggioDir", "ARPEGGIODIR", {0, 0, 0}, {100, 0, 99}, {0, 100, 100}, {0, 100, 100}, {100, 0, 99}, PsArpeggioDirParameterAttribTable, PsArpeggioDirIdNames, 3},
    {PhraseDir, "PhraseDir", "PHRASEDIR", {0, 0, 0}, {1000, 0, 999}, {0, 1000, 1000}, {0, 1000, 1000}, {1000, 0, 999}, PsPhraseDirParameterAttribTable, PsPhraseDirIdNames, 3},
    {SongDir, "SongDir", "SONGDIR", {0, 0, 0}, {10, 0, 9}, {0, 10, 10}, {0, 10, 10}, {10, 0, 9}, PsSongDirParameterAttribTable, PsSongDirIdNames, 3},
    {LcdController, "LcdController", "LCDCONTROLLER", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, PsLcdControllerParameterAttribTable, PsLcdControllerIdNames, 2},
    {Spec, "Spec", "SPEC", {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {2, 0, 1}, PsSpecParameterAttribTable, PsSpecIdNames, 82},
    {Resonator, "Resonator", "RESONATOR", {1, 0, 0}, {0, 1, 1}, {0, 1, 1}, {1, 1, 1}, {2, 0, 1}, PsResonatorParameterAttribTable, PsResonatorIdNames, 21},
};

} // namespace PS
} // namespace sysex
} // namespace dman
} // namespace kov
