"""The sample driver's one page, and the texts of its dialogs."""

from uuid import UUID

from hii.forms import Action, FormSet, Live, Page

TITLE = "Service Tools"

FORM_SET = FormSet(
    guid=UUID("C4A1F06B-82D7-4E39-A5B3-5D97E20C6F18"),
    title=TITLE,
    help="A sample of what another driver can add to setup.",
    root=Page(
        1,
        TITLE,
        Action("Memory Check", "Writes a pattern to some free memory and reads it back.", name="CheckMemory"),
        Action("Asset Tag", "Names this machine for your inventory. The tag is stored at once.", name="EditAssetTag"),
        Action("Remove Boot Delay", "Sets the wait at power-on to nothing, from the next save.", name="RemoveDelay"),
    ),
    variables=(),
    strings=(
        Live("MemoryCheck", "Memory Check"),
        Live("HowMuch", "How much memory is to be checked?"),
        Live("Quick", "4 MB (quick)"),
        Live("Thorough", "64 MB (thorough)"),
        Live("Checking", "Checking memory..."),
        Live("Passed", "No errors were found."),
        Live("Failed", "The memory did not keep what was written to it."),
        Live("NoMemory", "There is not enough free memory."),
        Live("AssetTag", "Asset Tag"),
        Live("EnterTag", "Enter a tag of up to 24 characters."),
        Live("TagNotStored", "The tag could not be stored."),
        Live("BootDelay", "Boot Delay"),
        Live("RemoveDelayQuestion", "Without a delay there is little time to press a key at power-on. Remove it?"),
    ),
)
