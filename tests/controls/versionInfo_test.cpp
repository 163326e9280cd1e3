/*
 * Checks how TVersionInfo turns version data into strings, numbers and flags. GivenVersion
 * replaces the data source by overriding versionData(), so a test can feed it a ProgramVersion
 * made by version(), or null for no data. The last test takes the plain class instead, compares it
 * with the program's own data, then moves it to another file and back with setNom(). GivenVersion
 * keeps only a pointer, so the ProgramVersion has to live as long as the object that reads it.
 */
#include "controls/VersionInfo.h"
#include "platform/programVersion.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include "qtprint.h"

namespace {

// Version info over given version data in place of the program's.
class GivenVersion : public TVersionInfo
{
public:
    // A virtual call made in the base constructor would not reach the override below, so the
    // reading runs here, once FData has its value.
    explicit GivenVersion(const jov::platform::ProgramVersion *data) : FData(data) { readVersion(); }

protected:
    const jov::platform::ProgramVersion *versionData(const QString &) const override { return FData; }

private:
    const jov::platform::ProgramVersion *FData;
};

jov::platform::ProgramVersion version(quint16 a, quint16 b, quint16 c, quint16 d, const char *product)
{
    jov::platform::ProgramVersion v;
    v.major = a;
    v.minor = b;
    v.build = c;
    v.patch = d;
    v.productVersion = product;
    v.companyName = "JOVWORKS";
    return v;
}

TEST(VersionInfo, VersionStringFollowsOptionsAndFormats)
{
    const auto data = version(2, 5, 13, 7, "2.5.13");
    GivenVersion info(&data);
    // Before any setOptions() call the string holds version and release, with the release padded
    // to two digits: 5 gives 05.
    EXPECT_EQ(info.versionString(), "2.05");
    EXPECT_EQ(info.VersionNumber(), 2);
    EXPECT_EQ(info.release(), 5);
    EXPECT_EQ(info.buildNumber(), 13);
    EXPECT_EQ(info.patchNumber(), 7);
    info.buildFormat = TBuildFormat::bs_0x;
    info.setOptions(voVersion | voRelease | voBuild | voPatch);
    EXPECT_EQ(info.versionString(), "2.05.13.7");
    info.releaseFormat = TReleaseFormat::rs_x;
    info.setOptions(voVersion);
    EXPECT_EQ(info.versionString(), "2");
    info.setOptions(voRelease | voBuild);
    EXPECT_EQ(info.versionString(), "2.5.13"); // the version number always leads

    const auto small = version(1, 2, 3, 0, "1.2.3");
    GivenVersion two(&small);
    two.buildFormat = TBuildFormat::bs_0x;
    two.setOptions(voVersion | voRelease | voBuild);
    EXPECT_EQ(two.versionString(), "1.02.03");
    EXPECT_EQ(two.companyName(), "JOVWORKS");
    EXPECT_EQ(two.fileType(), TFileType::ftApp);
}

TEST(VersionInfo, FlagsAndPreRelease)
{
    auto data = version(3, 1, 0, 0, "3.1.0");
    data.preRelease = true;
    data.debug = true;
    GivenVersion info(&data);
    EXPECT_TRUE(info.betaVersion());
    EXPECT_TRUE(info.debugVersion());
    EXPECT_FALSE(info.privateVersion());
    EXPECT_EQ(info.versionString(), QString::fromUtf8("ß3.01"));
}

TEST(VersionInfo, CommercialVersion)
{
    // The numeric fields stay 4, 0, 0, 0, so a result such as 4.03 can only come from the product
    // string. The release counts when a third part follows it: 4.3.1 gives 4.03, while 4.3 gives
    // just 4.
    const std::pair<const char *, const char *> cases[] = {
        {"4.3.1", "4.03"}, {"4.12.0", "4.12"}, {"4.3", "4"}, {"4", "4"}, {"", ""}};
    for (const auto &[product, expected] : cases) {
        const auto data = version(4, 0, 0, 0, product);
        GivenVersion info(&data);
        EXPECT_EQ(info.versionCommerciale(), expected) << product;
    }
}

TEST(VersionInfo, NoVersionDataLeavesEverythingEmpty)
{
    GivenVersion info(nullptr);
    EXPECT_EQ(info.versionString(), "");
    EXPECT_EQ(info.VersionNumber(), 0);
    EXPECT_EQ(info.patchNumber(), 0);
    EXPECT_EQ(info.companyName(), "");
    EXPECT_EQ(info.languageID(), 0);
    EXPECT_EQ(info.flags(), 0);
    EXPECT_EQ(info.fileType(), TFileType::ftUnknown);
    EXPECT_EQ(info.fileSubtype(), TFileSubType::stNone);
}

TEST(VersionInfo, ReadsTheProgramsOwnDataAndNothingFromOtherFiles)
{
    const jov::platform::ProgramVersion &own = jov::platform::programVersion();
    TVersionInfo info;
    EXPECT_EQ(info.VersionNumber(), own.major);
    EXPECT_EQ(info.buildNumber(), own.build);
    EXPECT_EQ(info.produit(), own.productName);
    EXPECT_EQ(info.productVersion(), own.productVersion);
    EXPECT_EQ(info.languageID(), 0x040C);
    EXPECT_FALSE(info.versionString().isEmpty());

    // The temporary file exists but is not the program, so values from the first reading must be
    // gone after setNom(), not left over.
    QTemporaryFile other;
    ASSERT_TRUE(other.open());
    info.setNom(other.fileName());
    EXPECT_EQ(info.versionString(), "");
    EXPECT_EQ(info.VersionNumber(), 0);
    EXPECT_EQ(info.produit(), "");
    info.setNom(QCoreApplication::applicationFilePath());
    EXPECT_EQ(info.produit(), own.productName);
}

} // namespace
