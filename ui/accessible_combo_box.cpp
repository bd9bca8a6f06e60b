/*
 * Replaces Qt's accessible interface for combo boxes. Once the factory is installed, Qt asks it
 * when a box's interface is first needed, and the object it returns answers for name, value and
 * actions from the live box.
 */
#include "accessible_combo_box.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace datumwerk {

namespace {

class NamedComboBox : public QAccessibleWidget {
 public:
  explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  // The shown text stands in as the name only when the box has none, so an unnamed box is still
  // announced.
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Box()->currentText();
    QString own = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && own.isEmpty()) return Box()->currentText();
    return own;
  }

  QStringList actionNames() const override {
    return QStringList(showMenuAction()) + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == showMenuAction())
      Box()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  // The cast holds because the constructor accepts only a QComboBox.
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* NamedComboBoxFactory(const QString& className, QObject* object) {
  auto* box = qobject_cast<QComboBox*>(object);
  // Asked for each class from the object's own upwards: answer at the first.
  if (!box || className != QLatin1String(object->metaObject()->className())) return nullptr;
  return new NamedComboBox(box);
}

}  // namespace

void KeepComboBoxNames() { QAccessible::installFactory(NamedComboBoxFactory); }

}  // namespace datumwerk
