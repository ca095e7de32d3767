/*
 * Lets users of the serial library handle a failed call by exception type instead of by number. A
 * returned code goes into CheckException, which selects the class; the root class then composes
 * the message from the code while it is being constructed and stores the signed code beside it.
 * Below the root come groups, and below these the concrete classes, so a catch clause can be as
 * wide or as narrow as the caller needs. The classes under the root are generated by one macro and
 * add neither data nor behaviour, so only their type tells them apart.
 */
#pragma once
// The exceptions of the serial library and CheckException, which turns a
// negative result code into the exception of its class.
//
// ESIOException carries the code in ErrorCode and the message table's text
// as its message; eleven group classes derive from it and the concrete
// classes from the groups, one per code (see the table in the source).
#include "rtl/Exceptions.h"

#include <cstdint>

// The name is enough here because only a pointer is passed. The source includes
// platform/Component.h, since it reads the component's state.
class TComponent;

// Catching this class covers the mapped classes as well as the plain "Telv exception". It does not
// name the run-time exceptions that CheckException throws for -2 to -162, which are not declared
// here, so a handler meant for device read and write errors needs a clause for those too. C++
// takes the first catch clause that matches, so clauses for concrete classes must stand before
// those for their group, and groups before this root.
class ESIOException : public Exception {
public:
  // ErrorCode := EC, message := the table text of |EC|. PassThru has no effect.
  ESIOException(int32_t EC, bool PassThru);
  // ErrorCode := 0, message := Msg.
  ESIOException(const String& Msg, uint8_t Dummy);

  // The code has the sign the library returned, so it can be compared with the ec constants
  // directly: an ECommNotOpen raised by CheckException gives -2007, which equals ecCommNotOpen.
  // Zero is what the text constructor stores, so after the generic exception the number does not
  // tell which code failed.
  int32_t ErrorCode() const { return FErrorCode; }
  // Changes the number only. The message was composed at construction and goes on describing the
  // earlier code.
  void SetErrorCode(int32_t Value) { FErrorCode = Value; }
  // Static because the constructor calls it to prepare the argument of its base class, at a point
  // where the object's own members may not be used yet. It gives 2007 for both -2007 and 2007.
  static int32_t MapCodeToStringID(int32_t Code);

private:
  // Has no default value, so a constructor added here must set it, as both present ones do. The
  // derived classes get it set through the constructors they inherit.
  int32_t FErrorCode;
};

// Defines a class that differs from its base in nothing but its type. The inherited constructors
// are essential: the throwers in the source build each class from a code and a bool, and would not
// compile without them. The macro ends with its own semicolon, so its uses have none. A class that
// needs fields of its own has to be written out in full.
#define SIO_EXCEPTION(Name, Base)                                                                                      \
  class Name : public Base {                                                                                           \
  public:                                                                                                              \
    using Base::Base;                                                                                                  \
  };

// A base must be defined before it is derived from, so each group stands ahead of its members. A
// class is raised by CheckException only if a row of the table in the source names it, so a new
// class needs a row as well. Codes can share a class: -6006, -6008 and -6009 all raise EProtocol,
// and -1006, -7003, -7006 and -7012 all raise EInternal, so a handler has to read ErrorCode to
// separate them. EProtocol is also a group without members and is thrown itself.
SIO_EXCEPTION(EGeneral, ESIOException)
SIO_EXCEPTION(EBadArgument, EGeneral)
SIO_EXCEPTION(EGotQuitMsg, EGeneral)
SIO_EXCEPTION(EBufferTooBig, EGeneral)
SIO_EXCEPTION(EPortNotAssigned, EGeneral)
SIO_EXCEPTION(EInternal, EGeneral)
SIO_EXCEPTION(EModemNotAssigned, EGeneral)
SIO_EXCEPTION(EPhonebookNotAssigned, EGeneral)
SIO_EXCEPTION(ECannotUseWithWinSock, EGeneral)
SIO_EXCEPTION(EOpenComm, ESIOException)
SIO_EXCEPTION(EBadId, EOpenComm)
SIO_EXCEPTION(EBaudRate, EOpenComm)
SIO_EXCEPTION(EByteSize, EOpenComm)
SIO_EXCEPTION(EDefault, EOpenComm)
SIO_EXCEPTION(EHardware, EOpenComm)
SIO_EXCEPTION(EMemory, EOpenComm)
SIO_EXCEPTION(ECommNotOpen, EOpenComm)
SIO_EXCEPTION(EAlreadyOpen, EOpenComm)
SIO_EXCEPTION(ENoHandles, EOpenComm)
SIO_EXCEPTION(ENoTimers, EOpenComm)
SIO_EXCEPTION(ENoPortSelected, EOpenComm)
SIO_EXCEPTION(ENotOpenedByTapi, EOpenComm)
SIO_EXCEPTION(ESerialIO, ESIOException)
SIO_EXCEPTION(ENullApi, ESerialIO)
SIO_EXCEPTION(ERegisterHandlerFailed, ESerialIO)
SIO_EXCEPTION(EPutBlockFail, ESerialIO)
SIO_EXCEPTION(EGetBlockFail, ESerialIO)
SIO_EXCEPTION(EOutputBufferTooSmall, ESerialIO)
SIO_EXCEPTION(EBufferIsEmpty, ESerialIO)
SIO_EXCEPTION(ETracingNotEnabled, ESerialIO)
SIO_EXCEPTION(ELoggingNotEnabled, ESerialIO)
SIO_EXCEPTION(EBaseAddressNotSet, ESerialIO)
SIO_EXCEPTION(EModem, ESIOException)
SIO_EXCEPTION(EModemNotStarted, EModem)
SIO_EXCEPTION(EModemBusy, EModem)
SIO_EXCEPTION(EModemNotDialing, EModem)
SIO_EXCEPTION(ENotDialing, EModem)
SIO_EXCEPTION(EAlreadyDialing, EModem)
SIO_EXCEPTION(EModemNotResponding, EModem)
SIO_EXCEPTION(EModemRejectedCommand, EModem)
SIO_EXCEPTION(EModemStatusMismatch, EModem)
SIO_EXCEPTION(ETrigger, ESIOException)
SIO_EXCEPTION(ENoMoreTriggers, ETrigger)
SIO_EXCEPTION(ETriggerTooLong, ETrigger)
SIO_EXCEPTION(EBadTriggerHandle, ETrigger)
SIO_EXCEPTION(EPacket, ESIOException)
SIO_EXCEPTION(EInvalidProperty, EPacket)
SIO_EXCEPTION(EProtocol, ESIOException)
SIO_EXCEPTION(EINI, ESIOException)
SIO_EXCEPTION(EKeyTooLong, EINI)
SIO_EXCEPTION(EDataTooLarge, EINI)
SIO_EXCEPTION(EIniWrite, EINI)
SIO_EXCEPTION(EIniRead, EINI)
SIO_EXCEPTION(ERecordExists, EINI)
SIO_EXCEPTION(ERecordNotFound, EINI)
SIO_EXCEPTION(EDatabaseFull, EINI)
SIO_EXCEPTION(EDatabaseEmpty, EINI)
SIO_EXCEPTION(EBadFieldList, EINI)
SIO_EXCEPTION(EBadFieldForIndex, EINI)
SIO_EXCEPTION(EFax, ESIOException)
SIO_EXCEPTION(EFaxBadFormat, EFax)
SIO_EXCEPTION(EBadGraphicsFormat, EFax)
SIO_EXCEPTION(EConvertAbort, EFax)
SIO_EXCEPTION(EUnpackAbort, EFax)
SIO_EXCEPTION(ECantMakeBitmap, EFax)
SIO_EXCEPTION(EInvalidPageNumber, EFax)
SIO_EXCEPTION(EFaxBadMachine, EFax)
SIO_EXCEPTION(EFaxBadModemResult, EFax)
SIO_EXCEPTION(EFaxTrainError, EFax)
SIO_EXCEPTION(EFaxInitError, EFax)
SIO_EXCEPTION(EFaxBusy, EFax)
SIO_EXCEPTION(EFaxVoiceCall, EFax)
SIO_EXCEPTION(EFaxDataCall, EFax)
SIO_EXCEPTION(EFaxNoDialTone, EFax)
SIO_EXCEPTION(EFaxNoCarrier, EFax)
SIO_EXCEPTION(EFaxSessionError, EFax)
SIO_EXCEPTION(EFaxPageError, EFax)
SIO_EXCEPTION(ETapi, ESIOException)
SIO_EXCEPTION(ETapiAllocated, ETapi)
SIO_EXCEPTION(ETapiBadDeviceID, ETapi)
SIO_EXCEPTION(ETapiBearerModeUnavail, ETapi)
SIO_EXCEPTION(ETapiCallUnavail, ETapi)
SIO_EXCEPTION(ETapiCompletionOverrun, ETapi)
SIO_EXCEPTION(ETapiConferenceFull, ETapi)
SIO_EXCEPTION(ETapiDialBilling, ETapi)
SIO_EXCEPTION(ETapiDialDialtone, ETapi)
SIO_EXCEPTION(ETapiDialPrompt, ETapi)
SIO_EXCEPTION(ETapiDialQuiet, ETapi)
SIO_EXCEPTION(ETapiIncompatibleApiVersion, ETapi)
SIO_EXCEPTION(ETapiIncompatibleExtVersion, ETapi)
SIO_EXCEPTION(ETapiIniFileCorrupt, ETapi)
SIO_EXCEPTION(ETapiInUse, ETapi)
SIO_EXCEPTION(ETapiInvalAddress, ETapi)
SIO_EXCEPTION(ETapiInvalAddressID, ETapi)
SIO_EXCEPTION(ETapiInvalAddressMode, ETapi)
SIO_EXCEPTION(ETapiInvalAddressState, ETapi)
SIO_EXCEPTION(ETapiInvalAppHandle, ETapi)
SIO_EXCEPTION(ETapiInvalAppName, ETapi)
SIO_EXCEPTION(ETapiInvalBearerMode, ETapi)
SIO_EXCEPTION(ETapiInvalCallComplMode, ETapi)
SIO_EXCEPTION(ETapiInvalCallHandle, ETapi)
SIO_EXCEPTION(ETapiInvalCallParams, ETapi)
SIO_EXCEPTION(ETapiInvalCallPrivilege, ETapi)
SIO_EXCEPTION(ETapiInvalCallSelect, ETapi)
SIO_EXCEPTION(ETapiInvalCallState, ETapi)
SIO_EXCEPTION(ETapiInvalCallStatelist, ETapi)
SIO_EXCEPTION(ETapiInvalCard, ETapi)
SIO_EXCEPTION(ETapiInvalCompletionID, ETapi)
SIO_EXCEPTION(ETapiInvalConfCallHandle, ETapi)
SIO_EXCEPTION(ETapiInvalConsultCallHandle, ETapi)
SIO_EXCEPTION(ETapiInvalCountryCode, ETapi)
SIO_EXCEPTION(ETapiInvalDeviceClass, ETapi)
SIO_EXCEPTION(ETapiInvalDeviceHandle, ETapi)
SIO_EXCEPTION(ETapiInvalDialParams, ETapi)
SIO_EXCEPTION(ETapiInvalDigitList, ETapi)
SIO_EXCEPTION(ETapiInvalDigitMode, ETapi)
SIO_EXCEPTION(ETapiInvalDigits, ETapi)
SIO_EXCEPTION(ETapiInvalExtVersion, ETapi)
SIO_EXCEPTION(ETapiInvalGroupID, ETapi)
SIO_EXCEPTION(ETapiInvalLineHandle, ETapi)
SIO_EXCEPTION(ETapiInvalLineState, ETapi)
SIO_EXCEPTION(ETapiInvalLocation, ETapi)
SIO_EXCEPTION(ETapiInvalMediaList, ETapi)
SIO_EXCEPTION(ETapiInvalMediaMode, ETapi)
SIO_EXCEPTION(ETapiInvalMessageID, ETapi)
SIO_EXCEPTION(ETapiInvalParam, ETapi)
SIO_EXCEPTION(ETapiInvalParkID, ETapi)
SIO_EXCEPTION(ETapiInvalParkMode, ETapi)
SIO_EXCEPTION(ETapiInvalPointer, ETapi)
SIO_EXCEPTION(ETapiInvalPrivSelect, ETapi)
SIO_EXCEPTION(ETapiInvalRate, ETapi)
SIO_EXCEPTION(ETapiInvalRequestMode, ETapi)
SIO_EXCEPTION(ETapiInvalTerminalID, ETapi)
SIO_EXCEPTION(ETapiInvalTerminalMode, ETapi)
SIO_EXCEPTION(ETapiInvalTimeout, ETapi)
SIO_EXCEPTION(ETapiInvalTone, ETapi)
SIO_EXCEPTION(ETapiInvalToneList, ETapi)
SIO_EXCEPTION(ETapiInvalToneMode, ETapi)
SIO_EXCEPTION(ETapiInvalTransferMode, ETapi)
SIO_EXCEPTION(ETapiLineMapperFailed, ETapi)
SIO_EXCEPTION(ETapiNoConference, ETapi)
SIO_EXCEPTION(ETapiNoDevice, ETapi)
SIO_EXCEPTION(ETapiNoDriver, ETapi)
SIO_EXCEPTION(ETapiNoMem, ETapi)
SIO_EXCEPTION(ETapiNoRequest, ETapi)
SIO_EXCEPTION(ETapiNotOwner, ETapi)
SIO_EXCEPTION(ETapiNotRegistered, ETapi)
SIO_EXCEPTION(ETapiOperationFailed, ETapi)
SIO_EXCEPTION(ETapiOperationUnavail, ETapi)
SIO_EXCEPTION(ETapiRateUnavail, ETapi)
SIO_EXCEPTION(ETapiResourceUnavail, ETapi)
SIO_EXCEPTION(ETapiRequestOverrun, ETapi)
SIO_EXCEPTION(ETapiStructureTooSmall, ETapi)
SIO_EXCEPTION(ETapiTargetNotFound, ETapi)
SIO_EXCEPTION(ETapiTargetSelf, ETapi)
SIO_EXCEPTION(ETapiUninitialized, ETapi)
SIO_EXCEPTION(ETapiUserUserInfoTooBig, ETapi)
SIO_EXCEPTION(ETapiReinit, ETapi)
SIO_EXCEPTION(ETapiAddressBlocked, ETapi)
SIO_EXCEPTION(ETapiBillingRejected, ETapi)
SIO_EXCEPTION(ETapiInvalFeature, ETapi)
SIO_EXCEPTION(ETapiNoMultipleInstance, ETapi)
SIO_EXCEPTION(ETapiBusy, ETapi)
SIO_EXCEPTION(ETapiNotSet, ETapi)
SIO_EXCEPTION(ETapiNoSelect, ETapi)
SIO_EXCEPTION(ETapiLoadFail, ETapi)
SIO_EXCEPTION(ETapiGetAddrFail, ETapi)
SIO_EXCEPTION(ETapiVoiceNotSupported, ETapi)
SIO_EXCEPTION(ETapiWaveFail, ETapi)
SIO_EXCEPTION(ETapiTranslateFail, ETapi)
SIO_EXCEPTION(ERas, ESIOException)
SIO_EXCEPTION(ERasLoadFail, ERas)

#undef SIO_EXCEPTION

// Returns Res unchanged when it is not negative or SIOComponent is being
// loaded from its form stream; otherwise raises: the class mapped to the code
// (ErrorCode = Res); for -2 to -162 the run-time's I/O error (ErrorCode =
// |Res|), or its out-of-memory exception for -8; for any other code an
// ESIOException with the text "Telv exception" (ErrorCode 0).
int32_t CheckException(TComponent* SIOComponent, int32_t Res);
