// The register list's views behind the tab strip: the whole register (tab 0), the search
// result (tab 1, "Търсене" with the search's description) and at times a third view
// ("Класиране" or "Невалидни ЕГН-та"). Decides what the list shows when a tab is chosen,
// applies searches and falls back when the database rejects one. No widgets: the main
// window mirrors the captions and the current tab onto its tab strip.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "data/list_description.h"

class TDataModule1;

class RegisterTabs : public QObject {
  Q_OBJECT
 public:
  static const QString kAllCaption;        // "Всички"
  static const QString kSearchCaption;     // "Търсене"
  static const QString kRankingCaption;    // "Класиране"
  static const QString kInvalidEgnCaption; // "Невалидни ЕГН-та"

  explicit RegisterTabs(TDataModule1& data, QObject* parent = nullptr);

  const QStringList& Captions() const { return captions_; }
  int Current() const { return current_; }
  QString CurrentCaption() const { return captions_.value(current_); }

  ListCondition SearchCondition;  // built by the last search
  ListOrder RankingOrder;         // built by the last ranking run; no terms until then

  // The list as the program opens it: the whole register by registration number.
  void OpenAtStart();
  // Chooses a tab (TabSet1Change, then the change itself); false when the change was refused.
  bool SetCurrent(int tab);
  // Puts SearchCondition into the list (keeping its order), the statement as the clerk reads it
  // on the clipboard, and reopens it.
  void ApplySearch();
  // Runs a built search: the caption of tab 1, then tab 1 applied, or back to tab 0 when
  // nothing was asked for.
  void Search(const ListCondition& condition, const QString& tabCaption, bool anyFragment);
  // Adds (or renames) the third tab and makes it current; used by the ranking and the
  // invalid-EGN view.
  bool ShowThirdTab(const QString& caption);

 signals:
  void CaptionsChanged();
  void CurrentChanged(int tab);
  // "Справка" normally, "Отпечатване" on the ranking view.
  void ExportCaptionChanged(const QString& caption);

 private:
  bool TabSet1Change(int newTab);
  void Reopen(const ListCondition& condition, const ListOrder& order);

  TDataModule1& data_;
  QStringList captions_;
  int current_ = 0;
};
