#pragma once
// Property animations: one published property of any object, named by a
// dotted path ("Title.Font.Size", "Item2.Pen.Color" for the third item of a
// collection), changed frame by frame; and the sound animation, which
// plays a WAV file when its window opens.
//
// The path is resolved when the instance or the path changes; a path that
// cannot be walked leaves the animation without a property, and then it is
// not enabled (a number animation then hands its values to OnSetValue).
// Frames, and so every property read and write, run where the player's
// frames run: on the main thread by default.
#include "chart/canvas/DroppedPart.h"
#include "chart/io/ZuzAnimate.h"

#include <functional>

class QVariant;

#include <vector>

struct TPropInfo;

class TPropertyAnimation : public TZuzAnimation {
public:
  explicit TPropertyAnimation(TComponent* AOwner);
  ~TPropertyAnimation() override;
  String ClassName() const override;

  TPersistent* Instance() const { return FInstance; }
  void SetInst(TPersistent* Value);
  void SetInstance(TPersistent* Value) { SetInst(Value); }
  // A component other than one of the animation's owners (a tool gives its
  // animations their chart again when read).
  bool IsInstanceStored() const;
  const String& PropertyName() const { return FProp; }
  // Trimmed of spaces.
  void SetProp(const String& Value);
  void SetPropertyName(const String& Value) { SetProp(Value); }

  virtual void FindRealNames();
  // Walks Name from Instance: on return Instance owns the last segment and
  // Name is that segment; the result is its property, or nullptr. Segments
  // "ItemN" pick item N of a collection; a number that is missing or out of
  // range resolves to nothing.
  static const TPropInfo* Fixup(TPersistent*& Instance, String& Name);
  bool HasProperty() const;
  bool IsEnabled() const override;
  void FixupReferences(const String& Source) override;
  String EditorClass() const override;
  String EditorName() const override;
  // Copies the instance and the path as they are and resolves them.
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  TPersistent* RealInstance() const { return IRealInstance; }
  const String& RealProperty() const { return IRealProperty; }
  int32_t IsSpecial = 0;
  TNotifyEvent OnChange;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The property's value; an invalid variant without a property.
  QVariant ReadProperty() const;
  void WriteProperty(const QVariant& Value);

  TPersistent* IRealInstance = nullptr;
  String IRealProperty;

private:
  TPersistent* FInstance = nullptr;
  String FProp;
};

// A property of another object, read for a start or end value.
class TPropertyLink : public TPersistent {
public:
  explicit TPropertyLink(TComponent* AOwner);
  ~TPropertyLink() override;
  String ClassName() const override;
  TPersistent* Instance() const { return FInstance; }
  void SetInst(TPersistent* Value);
  bool IsInstanceStored() const;
  const String& PropertyName() const { return FProp; }
  void SetProp(const String& Value);
  void FindRealNames();
  const TPropInfo* PropertyInfo() const;
  using TReaderFunc = std::function<QVariant(TPersistent* Instance, const String& PropertyName)>;
  // Null (invalid) without a resolved property.
  QVariant PropertyValue(const TReaderFunc& Reader = nullptr) const;
  QVariant PropertyValueOf(const String& APropName) const;
  void CheckInstancePrefix(const String& APrefix, TPersistent* AInstance);
  void Assign(TPersistent* Source) override;
  // The instance is being freed (the owner's notification).
  void InstanceRemoved(TComponent* AComponent);

  TComponent* IOwner;
  TPersistent* IRealInstance = nullptr;
  String IRealProperty;

private:
  TPersistent* FInstance = nullptr;
  String FProp;
};

class TRangePropertyAnimation : public TPropertyAnimation {
public:
  explicit TRangePropertyAnimation(TComponent* AOwner);
  String ClassName() const override;
  bool KeepEndValue() const { return FKeepEndValue; }
  void SetKeepEndValue(bool Value) { FKeepEndValue = Value; }
  bool UseEndValue() const { return FUseEndValue; }
  void SetUseEndValue(bool Value) { FUseEndValue = Value; }
  bool UseStartValue() const { return FUseStartValue; }
  void SetUseStartValue(bool Value) { FUseStartValue = Value; }
  void Assign(TPersistent* Source) override;

private:
  bool FKeepEndValue = false;
  bool FUseEndValue = true;
  bool FUseStartValue = true;
};

// A timing profile drawn by the user: points (X ascending from 0 to 1,
// Y bending the slope), integrated into one value per millisecond.
class TAnimationCurve : public TPersistent {
public:
  TAnimationCurve();
  String ClassName() const override;
  bool Inverted() const { return FInverted; }
  void SetInverted(bool Value) { FInverted = Value; }
  std::vector<double> X, Y;
  std::vector<double> ICurve;
  // Points (0, 0) and (1, 0): flat.
  void Reset();
  bool HasPoints() const { return !X.empty(); }
  bool IsFlat() const { return X.size() == 2 && Y.size() == 2 && Y[0] == 0 && Y[1] == 0; }
  void Calculate(int32_t N);
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;
  void ReadCurve(class TStream& S);
  void WriteCurve(class TStream& S) const;

private:
  bool FInverted = false;
};

using TAnimationSetValue = std::function<void(TZuzAnimation* Sender, double Value)>;

class TNumberAnimation : public TRangePropertyAnimation {
public:
  explicit TNumberAnimation(TComponent* AOwner);
  ~TNumberAnimation() override;
  String ClassName() const override;

  double StartValue() const { return FStartValue; }
  void SetStartValue(double Value) { FStartValue = Value; }
  double EndValue() const { return FEndValue; }
  void SetEndValue(double Value) { FEndValue = Value; }
  TPropertyLink* StartLink();
  TPropertyLink* EndLink();
  void SetStartLink(TPropertyLink* Value);
  void SetEndLink(TPropertyLink* Value);
  bool HasLink(const TPropertyLink* ALink) const;
  bool IsStartLinkStored() const { return HasLink(FStartLink.get()); }
  bool IsEndLinkStored() const { return HasLink(FEndLink.get()); }
  bool InitStart() const { return FInitStart; }
  void SetInitStart(bool Value) { FInitStart = Value; }
  TAnimationCurve* Curve();
  void SetCurve(TAnimationCurve* Value);
  bool HasCurve() const { return FCurve && FCurve->HasPoints(); }
  // The curve's points themselves are written only when it is not flat.
  bool IsCurveStored() const { return HasCurve(); }
  double CurveFrameValue(int32_t Frame) const;

  double GetStartValue() const;
  double GetEndValue() const;
  virtual double GetValue() const;
  virtual void SetValue(double Value);
  double OldValue = 0;

  void SetDuration(int32_t Value) override;
  bool IsEnabled() const override;
  void NextFrame(float Fraction) override;
  void StoreValue() override;
  void Play() override;
  bool EndAnimation() override;
  void NewNode() override;
  void Assign(TPersistent* Source) override;

  TAnimationSetValue OnSetValue;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  double FValue = 0;

private:
  double FStartValue = 0;
  double FEndValue = 0;
  std::unique_ptr<TPropertyLink> FStartLink, FEndLink;
  bool FInitStart = false;
  static std::unique_ptr<TAnimationCurve> MakeCurve();
  TDroppablePart<TAnimationCurve> FCurve;
};

class TColorsAnimation : public TNumberAnimation {
public:
  // Nested: the canvas's filters have a colour method of their own.
  enum TColorMethod : uint8_t { cmRGB, cmHLS };
  using TNumberAnimation::TNumberAnimation;
  String ClassName() const override;
  TColorMethod Method() const { return FMethod; }
  void SetMethod(TColorMethod Value) { FMethod = Value; }
  int32_t GetStart() const;
  int32_t GetEnd() const;
  void SetStart(int32_t Value) { SetStartValue(Value); }
  void SetEnd(int32_t Value) { SetEndValue(Value); }
  void NextFrame(float Fraction) override;
  void Assign(TPersistent* Source) override;

private:
  TColorMethod FMethod = cmRGB;
};

// One sine period around the start value.
class TSinusAnimation : public TNumberAnimation {
public:
  using TNumberAnimation::TNumberAnimation;
  String ClassName() const override;
  void NextFrame(float Fraction) override;
};

// Flips a Boolean property every Every frames (counted at 60 a second).
class TToggleAnimation : public TPropertyAnimation {
public:
  explicit TToggleAnimation(TComponent* AOwner);
  String ClassName() const override;
  int32_t Every() const { return FEvery; }
  void SetEvery(int32_t Value) { FEvery = Value; }
  bool GetValue() const;
  void SetValue(bool Value);
  void NextFrame(float Fraction) override;
  void Assign(TPersistent* Source) override;

private:
  int32_t FEvery = 5;
};

class TPlaySoundAnimation : public TZuzAnimation {
public:
  using TZuzAnimation::TZuzAnimation;
  String ClassName() const override;
  const String& FileName() const { return FFileName; }
  virtual void SetFile(const String& Value) { FFileName = Value; }
  bool Synchronous() const { return FSynchronous; }
  void SetSynchronous(bool Value) { FSynchronous = Value; }
  bool IsEnabled() const override;
  void Play() override;
  // Plays a WAV file (a new sound stops the one playing).
  static void Play(const String& AFileName, bool ASynchronous);
  // "$(SONORIUM)\" at the start stands for the global sound folder; a
  // relative name missing where it is but present beside the file the
  // animation came from is taken from there.
  String CheckSoundLibrary(const String& AFileName) const;
  static void SetGlobalPath(const String& Value);
  static String GlobalPath();
  // Percent of full volume for both channels.
  static void ChangeVolume(int32_t Value);
  static void SetVolume(uint16_t Left, uint16_t Right);
  void Assign(TPersistent* Source) override;

private:
  String FFileName;
  bool FSynchronous = false;
};

const class TEnumInfo& ColorMethodInfo();
