/*
 * Keeps the register's tab captions and reopens the main ListQuery for each tab: tab 0 the whole
 * register, tab 1 the search, tab 2 an optional third view. A search tab still captioned
 * kSearchCaption has no search yet. CaptionsChanged, CurrentChanged and ExportCaptionChanged
 * announce the changes.
 */
#include "register/register_tabs.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>

#include "core/clock.h"
#include "core/messages.h"
#include "data/data_module.h"
#include "data/firebird/db_error.h"
#include "register/ranked_list.h"

const QString RegisterTabs::kAllCaption = QStringLiteral("Всички");
const QString RegisterTabs::kSearchCaption = QStringLiteral("Търсене");
const QString RegisterTabs::kRankingCaption = QStringLiteral("Класиране");
const QString RegisterTabs::kInvalidEgnCaption = QStringLiteral("Невалидни ЕГН-та");

RegisterTabs::RegisterTabs(TDataModule1& data, QObject* parent)
    : QObject(parent), data_(data), captions_{kAllCaption, kSearchCaption} {}

void RegisterTabs::OpenAtStart() {
  ListQuery& list = data_.MainQuery();
  list.Close();
  list.SetDescription({ListCondition::AllHolders(), ListOrder::ByRegNumAtStart()});
  RankingOrder = {};
  list.Open();
}

void RegisterTabs::Reopen(const ListCondition& condition, const ListOrder& order) {
  ListQuery& list = data_.MainQuery();
  list.Close();
  data_.DetachInvalidEgnFilter();
  list.SetDescription({condition, order});
  list.Open();
}

void RegisterTabs::ApplySearch() {
  ListQuery& list = data_.MainQuery();
  list.Close();
  list.SetCondition(SearchCondition);
  // The reading text reaches the clipboard before the list opens, so it is there even if opening
  // fails.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(list.ReadingText());
  data_.DetachInvalidEgnFilter();
  list.Open();
}

// Returns false only when the search fails. The list then falls back to the empty condition from
// tab 0, or to the registered cards otherwise, and the current tab stays.
bool RegisterTabs::TabSet1Change(int newTab) {
  ListQuery& list = data_.MainQuery();
  if (newTab == 1 && captions_.value(1) != kSearchCaption) {
    try {
      ApplySearch();
    } catch (const DbError& error) {
      ShowMessage(nullptr, error.Message(), QStringLiteral("Грешка"), MessageIcon::Error);
      list.Close();
      list.SetCondition(current_ == 0 ? ListCondition{} : RegisteredCardsCondition());
      data_.DetachInvalidEgnFilter();
      list.Open();
      return false;
    }
  }
  // Tab 0, and a search tab with no search yet, show all holders by registration number.
  if (newTab == 0 || captions_.value(1) == kSearchCaption)
    Reopen(ListCondition::AllHolders(), ListOrder::ByRegNum());
  // A third tab with any other caption leaves the list as it stands.
  if (newTab == 2 && captions_.value(2) == kRankingCaption) {
    Reopen(RankedListCondition(Clock::Now().date().year()), RankingOrder);
    emit ExportCaptionChanged(QStringLiteral("Отпечатване"));
  }
  if (newTab != 2) {
    if (captions_.size() == 3) {
      captions_.removeLast();
      emit CaptionsChanged();
    }
    emit ExportCaptionChanged(QStringLiteral("Справка"));
  }
  return true;
}

bool RegisterTabs::SetCurrent(int tab) {
  if (tab < 0 || tab >= captions_.size()) return false;
  if (!TabSet1Change(tab)) return false;
  current_ = qMin(tab, static_cast<int>(captions_.size()) - 1);
  emit CurrentChanged(current_);
  return true;
}

void RegisterTabs::Search(const ListCondition& condition, const QString& tabCaption, bool anyFragment) {
  SearchCondition = condition;
  captions_[1] = tabCaption;
  emit CaptionsChanged();
  // A fragment search applies at once or by switching to tab 1; any other search sends the user to
  // tab 0.
  if (anyFragment) {
    if (current_ == 1)
      ApplySearch();
    else
      SetCurrent(1);
  } else if (current_ != 0) {
    SetCurrent(0);
  }
}

// Adds or replaces the third caption, then switches to it; returns false when the switch is
// refused.
bool RegisterTabs::ShowThirdTab(const QString& caption) {
  if (captions_.size() < 3)
    captions_ << caption;
  else
    captions_[2] = caption;
  emit CaptionsChanged();
  return SetCurrent(2);
}
