#include "app/LanguageDlg.h"

#include "TextIds.h"
#include "ui/DialogUnits.h"
#include "app/KsnReportWriterApp.h"
#include "ui/MessageSeam.h"
#include "platform/LanguageLibrary.h"

#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>

namespace orvalen {

cLanguageDlg::cLanguageDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("languageDialog");
    setWindowTitle(LoadLocalString(ids::Language));
    setFixedSize(DluToPixelsX(160), DluToPixelsY(62));

    Languages = new QComboBox(this);
    Languages->setObjectName("list2004");
    Languages->setGeometry(DluRect(10, 10, 140, 14));
    // The position in the list is the language code. The Portuguese library is Brazil's (any
    // Portuguese locale gets it), and says so.
    for (int id : {ids::English, ids::German, ids::French, ids::Spanish, ids::Italian, ids::Chinese, ids::Japanese,
                    ids::Korean, ids::UsEnglish, ids::PortugueseBrazil})
        Languages->addItem(LoadLocalString(id));
    // A language whose library is not installed cannot be chosen: stored, it would stop the next
    // start. It keeps its place, so positions stay the codes.
    if (TheApp()) {
        auto* model = qobject_cast<QStandardItemModel*>(Languages->model());
        for (int code = 1; model && code < LanguageCount; ++code) {
            if (!LanguageLibraryInstalled(code, TheApp()->ProgramDir()))
                model->item(code)->setEnabled(false);
        }
    }
    const int code = TheApp() ? TheApp()->LanguageCode() : 0;
    Languages->setCurrentIndex(code >= 1 && code <= 9 ? code : 0);

    auto* ok = new QPushButton(LoadLocalString(ids::Ok), this);
    ok->setObjectName("button1");
    ok->setGeometry(DluRect(30, 38, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &cLanguageDlg::accept);
    auto* cancel = new QPushButton(LoadLocalString(ids::Cancel), this);
    cancel->setObjectName("button2");
    cancel->setGeometry(DluRect(90, 38, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &cLanguageDlg::reject);
}

void cLanguageDlg::accept()
{
    int code = Languages->currentIndex();
    if (code < 1 || code > 9)
        code = 0;
    CKsnReportWriterApp* app = TheApp();
    if (app && code != app->StoredLanguage()) {
        if (app->StoreLanguage(code))
            app->ShowMessageId(ids::RestartToApply, IconInformation, ButtonsOk);
    }
    QDialog::accept();
}

} // namespace orvalen
