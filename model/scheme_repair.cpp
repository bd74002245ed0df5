#include "model/scheme_repair.h"

#include <utility>

#include "model/block_type.h"
#include "model/repair_words.h"

namespace dun7 {
namespace {

namespace words = repair_words;

class Repair {
public:
    explicit Repair(Scheme scheme) : scheme_(std::move(scheme)), dims_(scheme_.dimensions()) {}

    RepairedScheme run() && {
        deviceNumber();
        for (int i = 0; i < dims_.inputCount; ++i)
            signalRecord(words::inputName(i), scheme_.inputs[i]);
        blockTypes();
        for (std::size_t b = 0; b < kBlockCount; ++b)
            signalRecord(words::blockOutputName(static_cast<int>(b)),
                         scheme_.blocks[b].blockOutput);
        return {std::move(scheme_), std::move(notes_)};
    }

private:
    void note(const std::string& record, const std::string& what) {
        notes_.push_back(words::note(record, what));
    }

    // Five bits can name device 32, where no request reaches a device: such a scheme goes to
    // device 1, as a new one starts. The acknowledgement and the spare bits stay.
    void deviceNumber() {
        if (scheme_.deviceIndex <= kLastDeviceIndex) return;
        note(words::kDeviceNumber, words::deviceNumberReplaced(scheme_.deviceIndex + 1));
        scheme_.deviceIndex = 0;
    }

    void signalRecord(const std::string& name, SignalRecord& r) {
        const bool signalled = r.signalType() != SignalType::None;
        if (signalled != (r.cellNumber() != 0)) {
            note(name, signalled ? words::kSignalWithoutCell : words::kCellWithoutSignal);
            r.signalByte &= SignalRecord::kNormallyOpenBit;
            return;
        }
        const bool lost1 = r.relayMask1 != 0 && dims_.relay1Outputs == 0;
        const bool lost2 = r.relayMask2 != 0 && dims_.relay2Outputs == 0;
        if (!lost1 && !lost2) return;
        if (r.delayUnits() != 0) {
            note(name, words::delayDropped(lost1, lost2));
            r.delayByte &= SignalRecord::kBlockingBit;
            return;
        }
        note(name, words::outputsDropped(lost1, lost2, r.blocking()));
        if (lost1) r.relayMask1 = 0;
        if (lost2) r.relayMask2 = 0;
        r.delayByte = 0;
    }

    // A free block's other bytes mean nothing and are cleared without a note; a block of no
    // known type is removed. The input bytes are taken as they come.
    void blockTypes() {
        for (std::size_t b = 0; b < kBlockCount; ++b) {
            BlockRecord& record = scheme_.blocks[b];
            if (record.isFree()) {
                record = BlockRecord{};
            } else if (!blockTypeOf(record)) {
                note(words::blockName(static_cast<int>(b)),
                     words::unknownBlockType(record.blockType));
                record = BlockRecord{};
            }
        }
    }

    Scheme scheme_;
    VariantDimensions dims_;
    std::vector<std::string> notes_;
};

}  // namespace

RepairedScheme repairScheme(Scheme scheme) {
    return Repair(std::move(scheme)).run();
}

}  // namespace dun7
