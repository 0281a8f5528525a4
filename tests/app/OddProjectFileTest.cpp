// Opening something that cannot be a project - a FIFO, a folder, a device, a file of gigabytes -
// returns at once with the read error and leaves the open project as it was.
#include "AppFixture.h"
#include "OddFiles.h"

#include "app/KsnReportWriterDoc.h"
#include "app/MainFrame.h"
#include "document/KrpCodec.h"
#include "pages/title/TitleDlg.h"

#include <memory>

using namespace orvalen;

class OddProjectFileTest : public AppFixture {};

TEST_F(OddProjectFileTest, IsRefusedWithTheReadErrorAndChangesNothing)
{
    ASSERT_TRUE(StartApp());
    auto* title = GetPageAs<TitleDlg>(0);
    title->SetCompanyText("Kept");

    std::vector<test::OddFile> odd = test::MakeOddFiles(Dir.path(), "KRP");
    ReportProject project;
    project.Title.Company = "From the huge file";
    const QString huge = PathOf("huge.KRP");
    ASSERT_TRUE(test::MakeSparseFile(huge, KrpMaxFileSize + 1, WriteKrpProject(project)));
    odd.push_back({"huge", huge});

    for (const test::OddFile& file : odd) {
        SCOPED_TRACE(file.Kind);
        std::unique_ptr<test::FifoHangGuard> guard;
        if (file.Kind == "fifo")
            guard = std::make_unique<test::FifoHangGuard>(file.Path);
        EXPECT_FALSE(Frame()->Document()->ReadProject(file.Path));
        if (guard) {
            EXPECT_FALSE(guard->Released()) << "the read blocked on the FIFO";
        }
        const auto shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        // The program's text, then the file and what is wrong with it.
        const QString why = file.Kind == "folder" ? "is a folder"
                          : file.Kind == "huge"   ? "file too large"
                                                  : "is not a regular file";
        EXPECT_EQ(shown[0].Text, "Error reading KRP file\n" + file.Path + ": " + why);
        EXPECT_EQ(shown[0].Icon, IconError);
        EXPECT_EQ(title->GetTitleData().Company, "Kept");
        EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - Untitled");
    }
}
