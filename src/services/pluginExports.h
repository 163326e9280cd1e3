#ifndef JOV_PLUGIN_EXPORTS_H
#define JOV_PLUGIN_EXPORTS_H
/*
 * The exports of JOVpagers plug-ins: the C functions a plug-in library (a
 * shared object named as the program or the plug-in's ini file says, ending
 * ".so") exports by name, and the records they exchange.
 * This header is C and C++: plug-ins may be written in either.
 *
 * Calling convention: the platform's C convention (System V AMD64 on
 * x86-64 Linux; the default cdecl of the C compiler elsewhere), unmangled
 * names (extern "C"), exported with default visibility.
 *
 * Texts:
 * - Wide texts are zero-terminated UTF-16 (char16_t), owned by the plug-in;
 *   the program copies them at once and never frees them.  A returned null
 *   pointer counts as an empty text.  The program reads at most
 *   JOV_PLUGIN_MAX_TEXT code units: a longer text is refused.
 * - Short strings (JovShortString) are a length byte and 255 bytes; the
 *   program passes the buffer, zeroed, as first argument and reads only
 *   `length` bytes of it.
 * - "lang" is the short string of the interface language code ("FR", "EN",
 *   "DE", "DE.CH", "NL", "NL.BE").
 *
 * Booleans are C `bool` (one byte, 0 or 1).
 */
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define JOV_PLUGIN_MAX_TEXT (4 * 1024 * 1024)

typedef struct JovShortString {
    uint8_t length;
    uint8_t data[255];
} JovShortString;

/* --- Feature plug-ins -------------------------------------------------------
 * One export per feature, named after its flag (QuilmarOk, ZenthalOk, ...),
 * taking nothing and answering whether the feature is on.  Asked once at
 * start. */
typedef bool (*JovFeatureFlagFn)(void);

/* --- Descriptor plug-ins ----------------------------------------------------
 * The record getPluginDescriptor fills.  The program clears it and sets
 * dllHandle (the dlopen handle of the library) before the call.  Layout on
 * 64-bit (the fields keep their order, the pointers widen to 8 bytes):
 *   offset 0  appli       1 byte  (0 unknown, 1 pagers, 2 P25 programs)
 *   offset 1  pluginType  1 byte  (0 none, 1 boolean, 2 geofencing map)
 *   offset 2  6 filler bytes
 *   offset 8  name        pointer to zero-terminated UTF-16
 *   offset 16 path        pointer to zero-terminated UTF-16
 *   offset 24 dllHandle   pointer
 *   32 bytes in all (16 on 32-bit platforms, pointers at 4, 8 and 12). */
typedef struct JovPluginDescriptor {
    uint8_t appli;
    uint8_t pluginType;
    const char16_t *name;
    const char16_t *path;
    void *dllHandle;
} JovPluginDescriptor;

enum { JOV_APPLI_UNKNOWN = 0, JOV_APPLI_PAGERS = 1, JOV_APPLI_P25 = 2 };
enum { JOV_PLUGIN_NONE = 0, JOV_PLUGIN_BOOLEAN = 1, JOV_PLUGIN_GEOFENCING = 2 };

typedef void (*JovGetPluginDescriptorFn)(JovPluginDescriptor *descriptor);
/* Boolean descriptor plug-ins: index points to a byte set to 255; the
 * plug-in may put the index of the switch it turns on there (0..20). */
typedef bool (*JovBooleanFctFn)(uint8_t *index);
/* Every library of a bound key or Sigfox plug-in may export this: it gets
 * the plug-in's folder (with a trailing "/") right after binding. */
typedef void (*JovInitPluginPathFn)(const char16_t *folder);

/* --- Encryption-key plug-ins ------------------------------------------------ */
typedef const char16_t *(*JovTextFn)(void);
typedef const char16_t *(*JovLangTextFn)(const JovShortString *lang, int32_t n);
typedef const char16_t *(*JovKeyFileValidationFn)(const char16_t *filePath, const char16_t *xsdName,
                                                  const JovShortString *lang);
typedef const char16_t *(*JovLoadEncryptionFileFn)(const char16_t *filePath, const char16_t *xmlName,
                                                   const JovShortString *lang);
typedef const char16_t *(*JovLoadEncryptionFileByRicFn)(const char16_t *filePath, const char16_t *xmlName,
                                                        const char16_t *identities, const JovShortString *lang);
typedef const char16_t *(*JovKeysValidationFn)(const char16_t *filePath, const JovShortString *lang);
typedef void (*JovVoidFn)(void);
typedef uint8_t (*JovFctCodeFn)(void);
typedef const char16_t *(*JovGetS2P256Fn)(const char16_t *filePath);
typedef void (*JovCaptionFn)(JovShortString *answer, const JovShortString *lang);

/* --- Sigfox plug-in ---------------------------------------------------------
 * reply: the data of the pager's 0xF6 reply frame as a short string. */
typedef void (*JovSigfoxCaptionFn)(JovShortString *answer, const JovShortString *lang);
typedef void (*JovSigfoxReadRequestFn)(JovShortString *answer);
typedef void (*JovSigfoxWriteDataFn)(JovShortString *answer, const JovShortString *parameters);
typedef void (*JovSigfoxKeyFn)(JovShortString *answer, const JovShortString *reply);
typedef void (*JovSigfoxIdFn)(JovShortString *answer, const JovShortString *reply, const JovShortString *key);
typedef void (*JovSigfoxPacFn)(JovShortString *answer, const JovShortString *reply, const JovShortString *id);

/* --- Map plug-in (descriptor of type JOV_PLUGIN_GEOFENCING) -----------------
 * Exports InitBrowser, ShowBrowser and FinalizeBrowser.  ShowBrowser opens
 * the map on pageUrl with the zones of data (valid during the call only: the
 * plug-in copies what it keeps) and returns at once; the
 * plug-in later calls notify (from any thread) with zonesMessage and the
 * zones as zero-terminated UTF-16 text (valid during the call only), or
 * with closedMessage and a null text when the browser closes. */
typedef struct JovCoord {
    float latitude;
    float longitude;
} JovCoord;

typedef struct JovGeofencingData {
    char16_t language[4];    /* "fr", "en", "de" or "nl", zero-terminated */
    uint8_t zonesMax;        /* zones the model holds (1 or 3) */
    uint8_t pointsMax;       /* most points of one zone */
    uint8_t zonePoints[3];   /* points of zones 1..3 */
    const JovCoord *zones[3]; /* zonePoints[i] points each */
} JovGeofencingData;

typedef void (*JovMapNotifyFn)(void *context, uint32_t message, const char16_t *zones);
typedef void (*JovInitBrowserFn)(void);
typedef void (*JovShowBrowserFn)(void *context, const char16_t *pageUrl, const JovGeofencingData *data,
                                 JovMapNotifyFn notify, uint32_t zonesMessage, uint32_t closedMessage);
typedef void (*JovFinalizeBrowserFn)(void);

#define JOV_MAP_ZONES_MESSAGE 1124u
#define JOV_MAP_CLOSED_MESSAGE 1125u

#ifdef __cplusplus
}
#endif

#endif
