#pragma once
// The errors of the property database: a property needed outside its table
// (an evaluation that cannot be made), and a property or a component the
// database does not hold.

#include <string>
#include <string_view>

#include "platform/program_error.h"
#include "properties/component_name.h"

namespace rectify {

// A table read at an argument outside [start, end] (a NaN included). The
// table is named by its property, the lookup key ("density", "vap_press",
// "enthalp_l", "enthalp_v", "enthalp_c", "enthalp_s"), and by its component
// (none for the steam tables); a table read without its name has neither.
// The message has no line break; a named table adds the detail
// "<quantity>[ of <component>] needed at <argument> <unit>, table ends at
// <end> <unit>" ("starts at <start>" below the table).
class OutsideTableError : public EvaluationError {
 public:
  OutsideTableError(long double argument, long double start, long double end);
  OutsideTableError(std::string_view property, const ComponentName& component, long double argument,
                    long double start, long double end);

  const std::string& property() const { return property_; }
  const ComponentName& component() const { return component_; }
  long double argument() const { return argument_; }
  long double start() const { return start_; }
  long double end() const { return end_; }
  // The steam tables, in kgf/cm2; every other table is in degrees Celsius.
  bool SteamTable() const;

  std::string message(int language) const override;

 protected:
  std::string OwnDetail(int language) const override;

 private:
  std::string property_;
  ComponentName component_;
  long double argument_;
  long double start_;
  long double end_;
};

// A lookup of a property or a component by a name the database does not
// know. Its message is Russian whatever the language: "свойство <name>
// отсутствует в базе данных", "компонент <name> ...".
class NotInDatabaseError : public ProgramError {
 public:
  enum class Subject { Property, Component };
  NotInDatabaseError(Subject subject, std::string_view name)
      : ProgramError(ErrorKind::NotInDatabase), subject_(subject), name_(name) {}

  Subject subject() const { return subject_; }
  const std::string& name() const { return name_; }

  std::string message(int language) const override;

 private:
  Subject subject_;
  std::string name_;
};

}  // namespace rectify
