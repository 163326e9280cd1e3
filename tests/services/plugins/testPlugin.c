/* A plug-in for the tests, built several times with different definitions:
 *   FLAGS=0|1    every feature flag export, answering FLAGS
 *   KEYS         the key exports (S2P256, Boskrypt, AES-128) and Sigfox's;
 *                NO_MARK leaves out the "Boskrypt" mark
 *   DESC_TYPE    getPluginDescriptor of that type (1 boolean, 2 map),
 *                DESC_INDEX the boolean switch index
 *   HOLD_LOAD    the loading waits, for a test that ends the process then
 *   CRASH_ON_LOAD the loading faults; TRAP_ON_LOAD it runs into a trap;
 *   ABORT_ON_LOAD it calls abort()
 * A build without any of them exports only testPluginKind. */
#include "services/pluginExports.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#define EXPORT __attribute__((visibility("default")))

EXPORT int testPluginKind(void) { return 0; }

#ifdef FLAGS
EXPORT bool JOV_DistributorOk(void) { return FLAGS; }
EXPORT bool QuilmarOk(void) { return FLAGS; }
EXPORT bool ZenthalOk(void) { return FLAGS; }
EXPORT bool KaltroOk(void) { return FLAGS; }
EXPORT bool BCH1errorOnlyvalid(void) { return FLAGS; }
EXPORT bool insertLogoInSoftOk(void) { return FLAGS; }
EXPORT bool Melbrayok(void) { return FLAGS; }
EXPORT bool Tavrisseok(void) { return FLAGS; }
EXPORT bool specialGermanOTA(void) { return FLAGS; }
EXPORT bool JOVprodPluginOk(void) { return FLAGS; }
EXPORT bool JOVnoLimitFpocsagOk(void) { return FLAGS; }
#endif

#ifdef KEYS
static void setShort(JovShortString *s, const char *text)
{
    size_t n = strlen(text);
    s->length = (uint8_t)n;
    memcpy(s->data, text, n);
}

static int contains(const char16_t *text, char c)
{
    for (; text && *text; ++text)
        if (*text == (char16_t)c)
            return 1;
    return 0;
}

static char16_t *hugeText;
static int released;

__attribute__((destructor)) static void freeHugeText(void)
{
    free(hugeText);
}

/* Accepts paths without '!'; a path with '#' gets a text without end within
 * the program's bound. */
static const char16_t *answer(const char16_t *path)
{
    if (contains(path, '#')) {
        size_t n = JOV_PLUGIN_MAX_TEXT + 10;
        if (!hugeText) {
            hugeText = malloc(n * sizeof(char16_t));
            for (size_t i = 0; i < n; ++i)
                hugeText[i] = u'x';
            hugeText[n - 1] = 0;
        }
        return hugeText;
    }
    return contains(path, '!') ? u"" : u"<keys/>";
}

/* The file a key call was given last: its path and its rights at the time
 * of the call (-1: no such file). */
static char lastPath[1024];
static int lastMode = -1;
static char *document;
static char16_t *wideAnswer;

__attribute__((destructor)) static void freeDocument(void)
{
    free(document);
    free(wideAnswer);
}

static void note(const char16_t *path)
{
    size_t i = 0;
    for (; path && path[i] && i < sizeof lastPath - 1; ++i)
        lastPath[i] = (char)path[i];
    lastPath[i] = 0;
    struct stat info;
    lastMode = stat(lastPath, &info) == 0 ? (int)(info.st_mode & 0777) : -1;
}
EXPORT int testLastFileMode(void) { return lastMode; }
EXPORT const char *testLastFilePath(void) { return lastPath; }

static const char16_t *widened(const char *text)
{
    size_t n = strlen(text);
    char16_t *wide = realloc(wideAnswer, (n + 1) * sizeof(char16_t));
    if (!wide)
        return u"";
    wideAnswer = wide;
    for (size_t i = 0; i < n; ++i)
        wideAnswer[i] = (char16_t)(unsigned char)text[i];
    wideAnswer[n] = 0;
    return wideAnswer;
}

/* The encryption document of the last file (whole, whatever its size), when
 * it is one. */
static int readDocument(void)
{
    FILE *file = fopen(lastPath, "rb");
    if (!file)
        return 0;
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char *text = size >= 0 ? realloc(document, (size_t)size + 1) : NULL;
    if (!text) {
        fclose(file);
        return 0;
    }
    document = text;
    size_t n = fread(document, 1, (size_t)size, file);
    fclose(file);
    document[n] = 0;
    return strstr(document, "<ENCRYPTION>") != NULL;
}

/* Key lines of an encryption document, as a key plug-in converts it: the
 * settings line, then one line per key (identity number = index + 1). */
static const char16_t *keyLines(void)
{
    static char out[16384];
    size_t o = (size_t)snprintf(out, sizeof out, "ENCRYPTTYP,0,01\r");
    for (const char *s = strstr(document, "<KEY_"); s && o < sizeof out - 300; s = strstr(s + 5, "<KEY_")) {
        int index = 0, sub = 0;
        char key[129] = {0};
        if (sscanf(s, "<KEY_RIC_STANDARD adr_index=\"%d\" sadr_index=\"%d\">%128[0-9A-F]<", &index, &sub, key) == 3)
            o += (size_t)snprintf(out + o, sizeof out - o, "KEY_RIC_STANDARD%d%c,%d,%s\r", index + 1, 'A' + sub,
                                  index + 1, key);
        else if (sscanf(s, "<KEY_FAST_ALERT fast_index=\"%d\">%128[0-9A-F]<", &index, key) == 2)
            o += (size_t)snprintf(out + o, sizeof out - o, "KEY_FAST_ALERT%d,%d,%s\r", index + 1, index + 1, key);
    }
    return widened(out);
}

EXPORT const char16_t *keyFileValidation(const char16_t *p, const char16_t *x, const JovShortString *l)
{
    (void)x;
    (void)l;
    note(p);
    const char16_t *special = answer(p);
    if (special[0] != u'<')
        return special;
    return readDocument() ? widened(document) : special;
}
EXPORT const char16_t *loadEncryptionFile(const char16_t *p, const char16_t *x, const JovShortString *l)
{
    (void)x;
    (void)l;
    note(p);
    const char16_t *special = answer(p);
    if (special[0] != u'<')
        return special;
    return readDocument() ? keyLines() : special;
}
EXPORT const char16_t *loadEncryptionFileByRic(const char16_t *p, const char16_t *x, const char16_t *i,
                                               const JovShortString *l)
{
    (void)x;
    (void)l;
    return contains(i, '-') ? answer(p) : u"";
}
EXPORT const char16_t *getLastDllError(void) { return u"Fichier de cl\u00e9s refus\u00e9"; }
EXPORT const char16_t *getS2P256String(const JovShortString *l, int32_t n)
{
    (void)n;
    return l->length == 2 && l->data[0] == 'E' ? u"Keys" : u"Cl\u00e9s";
}
EXPORT const char16_t *getBoskryptDllString(const JovShortString *l, int32_t n) { return getS2P256String(l, n); }
EXPORT const char16_t *getAES128EuroBosDllString(const JovShortString *l, int32_t n) { return getS2P256String(l, n); }
EXPORT uint8_t getS2P256SettingsFct(void) { return 0x2C; }
EXPORT uint8_t getCrypIdentsFct(void) { return 0x2B; }
EXPORT uint8_t clearS2P256KeysFct(void) { return 0x2D; }
/* A parameter file holding an encryption document gives that document. */
EXPORT const char16_t *getS2P256(const char16_t *p)
{
    note(p);
    const char16_t *special = answer(p);
    if (special[0] != u'<')
        return special;
    return readDocument() ? widened(document) : special;
}
EXPORT const char16_t *setS2P256(const char16_t *p) { return answer(p); }
EXPORT void getSetKeysCdeLabel(JovShortString *a, const JovShortString *l) { (void)l; setShort(a, "Envoyer les cl\xe9s"); }
EXPORT void getRazS2P256KeysCdeLabel(JovShortString *a, const JovShortString *l) { (void)l; setShort(a, "Effacer S2P256"); }
EXPORT void getRazS2P256KeysCdeConfirmationMsg(JovShortString *a, const JovShortString *l)
{
    (void)l;
    setShort(a, "Effacer les cl\xe9s S2P256 ?");
}
#ifndef NO_MARK
EXPORT void Boskrypt(void) {}
#endif
EXPORT const char16_t *boskryptKeysValidation(const char16_t *p, const JovShortString *l)
{
    (void)l;
    released = 0;
    return answer(p);
}
EXPORT void clearBoskryptXmlStringAfterKeysValidation(void) { released = 1; }
EXPORT int testReleased(void) { return released; }
EXPORT void getSetBoskryptParamsCdeLabel(JovShortString *a, const JovShortString *l) { (void)l; setShort(a, "Param\xe8tres Boskrypt"); }
EXPORT void getRazKeysCdeLabel(JovShortString *a, const JovShortString *l) { (void)l; setShort(a, "Effacer les cl\xe9s"); }
EXPORT void getRazKeysCdeConfirmationMsg(JovShortString *a, const JovShortString *l) { (void)l; setShort(a, "Effacer ?"); }
EXPORT void AES128EuroBOS(void) {}
EXPORT const char16_t *AES128KeysValidation(const char16_t *p, const JovShortString *l) { return boskryptKeysValidation(p, l); }
EXPORT void clearAES128XmlStringAfterKeysValidation(void) { released = 1; }

EXPORT void getSIGFOXParamsCdeLabel(JovShortString *a, const JovShortString *l) { (void)l; setShort(a, "Sigfox"); }
EXPORT void getDatasForReadSIGFOXparams(JovShortString *a) { setShort(a, "\x01\x02"); }
EXPORT void getDatasForSIGFOXparams(JovShortString *a, const JovShortString *p)
{
    a->length = (uint8_t)(p->length < 254 ? p->length + 1 : 255);
    a->data[0] = 0x03;
    memcpy(a->data + 1, p->data, (size_t)a->length - 1);
}
EXPORT void getSIGFOX_KEY(JovShortString *a, const JovShortString *r)
{
    a->length = r->length < 4 ? r->length : 4;
    memcpy(a->data, r->data, a->length);
}
EXPORT void getSIGFOX_ID(JovShortString *a, const JovShortString *r, const JovShortString *k)
{
    (void)k;
    a->length = r->length > 4 ? 1 : 0;
    a->data[0] = r->data[4];
}
EXPORT void getSIGFOX_PAC(JovShortString *a, const JovShortString *r, const JovShortString *i)
{
    (void)r;
    *a = *i;
}
#endif

#ifdef DESC_TYPE
EXPORT void getPluginDescriptor(JovPluginDescriptor *d)
{
    d->appli = JOV_APPLI_PAGERS;
    d->pluginType = DESC_TYPE;
    d->name = u"Test descriptor";
    d->path = u"/elsewhere";
}
#if DESC_TYPE == 1
EXPORT bool BooleanFct(uint8_t *index)
{
    *index = DESC_INDEX;
    return true;
}
#else
static int initCount;
EXPORT int testInitCount(void) { return initCount; }
EXPORT void InitBrowser(void) { ++initCount; }
EXPORT void FinalizeBrowser(void) { initCount = 0; }
/* The zone text the next maps send, chosen by a test (null: the summary
 * below), and the page address of the last map shown. */
static char16_t chosenZones[8192];
static int zonesChosen;
static char16_t lastUrl[2048];
static size_t copyText(char16_t *to, size_t room, const char16_t *from)
{
    size_t n = 0;
    while (from && from[n] && n + 1 < room) {
        to[n] = from[n];
        ++n;
    }
    to[n] = 0;
    return n;
}
EXPORT void testSetZoneText(const char16_t *zones)
{
    zonesChosen = zones != 0;
    copyText(chosenZones, sizeof chosenZones / sizeof *chosenZones, zones);
}
EXPORT const char16_t *testLastUrl(void) { return lastUrl; }
/* Answers at once: the zones (the chosen text, or the count of zones, of
 * points of zone 1 and the language), then the closing. */
EXPORT void ShowBrowser(void *context, const char16_t *url, const JovGeofencingData *data, JovMapNotifyFn notify,
                        uint32_t zonesMessage, uint32_t closedMessage)
{
    copyText(lastUrl, sizeof lastUrl / sizeof *lastUrl, url);
    char16_t text[16] = u"z0p0:";
    text[1] = (char16_t)(u'0' + data->zonesMax);
    text[3] = (char16_t)(u'0' + (data->zonePoints[0] % 10));
    text[5] = data->language[0];
    text[6] = data->language[1];
    notify(context, zonesMessage, zonesChosen ? chosenZones : text);
    notify(context, closedMessage, 0);
}
#endif
#endif

#ifdef HOLD_LOAD
/* The loading waits (30 s at most) once it has made the file named by
 * JOV_TEST_HOLD_LOAD, so that a test can end the process meanwhile; it
 * goes on as soon as that file is removed. */
__attribute__((constructor)) static void holdLoading(void)
{
    const char *flag = getenv("JOV_TEST_HOLD_LOAD");
    if (!flag || !*flag)
        return;
    FILE *file = fopen(flag, "w");
    if (file)
        fclose(file);
    for (int i = 0; i < 3000 && access(flag, F_OK) == 0; ++i)
        usleep(10000);
}
#endif

#ifdef TRAP_ON_LOAD
/* The loading thread runs into a breakpoint instruction (SIGTRAP from the
 * kernel), as a library built with a stray trap would. */
__attribute__((constructor)) static void trapLoading(void)
{
#if defined(__x86_64__) || defined(__i386__)
    __asm__ volatile("int3");
#elif defined(__aarch64__)
    __asm__ volatile("brk #0");
#endif
}
#endif

#ifdef CRASH_ON_LOAD
/* The loading thread faults, as in a damaged library. */
__attribute__((constructor)) static void crashLoading(void)
{
    *(volatile int *)(uintptr_t)8 = 1;
}
#endif

#ifdef ABORT_ON_LOAD
/* The loading thread ends itself with abort(), as a library whose
 * initialisation fails an assertion does. */
__attribute__((constructor)) static void abortLoading(void)
{
    abort();
}
#endif
