<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Main</name>
    <message>
        <source>Title</source>
        <translation>Brisvale Video Converter</translation>
    </message>
    <message>
        <source>HelpUrl</source>
        <translation>https://help.brisvale.example/converter</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>tool_addItemTitle</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>tool_trimItemTitle</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>tool_rotateItemTitle</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>tool_cropItemTitle</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>tool_effectItemTitle</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>tool_watermarkItemTitle</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Image type</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Text type</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>WaterMark</source>
        <translation>WaterMark</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>select a file</source>
        <translation>Choose a picture for the watermark</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>Watermark_Image_Unreadable</source>
        <translation>This picture cannot be read. The watermark keeps its earlier picture.</translation>
    </message>
    <message>
        <source>Watermark_Image_Path_Too_Long</source>
        <translation>The path of this picture is too long. The watermark keeps its earlier picture.</translation>
    </message>
    <message>
        <source>Drag media files into this area</source>
        <translation>Drag media files into this area</translation>
    </message>
    <message>
        <source>Select Target Format from list</source>
        <translation>Then pick a target format from the list below</translation>
    </message>
    <message>
        <source>Target Format</source>
        <translation>Target Format</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Advanced Settings</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Frame Rate</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>Bit Rate</translation>
    </message>
    <message>
        <source>a_Channel</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>a_Sample Rate</source>
        <translation>Sample Rate</translation>
    </message>
    <message>
        <source>a_Bit Rate</source>
        <translation>Bit Rate</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Create custom</source>
        <translation>Create custom</translation>
    </message>
    <message>
        <source>Keep_Origen</source>
        <translation>Keep original</translation>
    </message>
    <message>
        <source>inputTishiTitle</source>
        <translation>Name of the custom preset:</translation>
    </message>
    <message>
        <source>inputCancelTitle</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>inputOkTitle</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Amalgamating</source>
        <translation>Joining</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>OuputDir</source>
        <translation>Converted</translation>
    </message>
    <message>
        <source>OuputName</source>
        <translation>Converted (default)</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Other...</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>Merge All Videos:</source>
        <translation>Merge all files:</translation>
    </message>
    <message>
        <source>Convert ALL</source>
        <translation>Convert All</translation>
    </message>
    <message>
        <source>Convert Cancle</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Main_Sel_Dir_Hit</source>
        <translation>Choose the folder for converted files</translation>
    </message>
    <message>
        <source>AlertMessageText</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>File_Informative</source>
        <translation>This file no longer exists: </translation>
    </message>
    <message>
        <source>File_Type_Error</source>
        <translation>cannot be converted: these file types are not supported.</translation>
    </message>
    <message>
        <source>File_Unreadable_Error</source>
        <translation>These files cannot be added because they cannot be read (missing, empty, damaged, or not a video or sound file):</translation>
    </message>
    <message>
        <source>File_More_Count</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>File_Name_Not_Text</source>
        <translation>These files cannot be added: their names are not UTF-8 text, which the converter cannot pass on. Rename them and add them again:</translation>
    </message>
    <message>
        <source>Preset_Unreadable</source>
        <translation>The preset &quot;%1&quot; cannot be used: its file is empty or damaged, or it names a value or an output format that this converter does not take. It was not chosen; the target format stays as it was.</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Unsupported audio</translation>
    </message>
    <message>
        <source>AAC3_Error_Message</source>
        <translation>These files were not added because their audio track is AC-3, which cannot be read:</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Amalgamate Video</source>
        <translation>Merging files</translation>
    </message>
    <message>
        <source>Snapshot failed</source>
        <translation>The snapshot could not be saved.</translation>
    </message>
    <message>
        <source>Custom_Name_Invalid</source>
        <translation>The preset name cannot be used: it may not be empty, begin with &quot;.&quot; or contain &quot;/&quot;.</translation>
    </message>
    <message>
        <source>Custom_Save_Failed</source>
        <translation>The custom preset could not be saved.</translation>
    </message>
    <message>
        <source>Output_Not_Writable</source>
        <translation>Nothing was converted: no file can be written to the output folder. Choose another folder.</translation>
    </message>
    <message>
        <source>Edit_Files_Gone</source>
        <translation>These files cannot be converted: a file their edits use no longer exists. The other files are converted.</translation>
    </message>
    <message>
        <source>Watermark_Picture_Gone</source>
        <translation>%1: its watermark picture no longer exists: %2</translation>
    </message>
    <message>
        <source>Subtitle_File_Gone</source>
        <translation>%1: its subtitle file no longer exists: %2</translation>
    </message>
    <message>
        <source>Merge_Failed</source>
        <translation>The files could not be merged.</translation>
    </message>
    <message>
        <source>Merge_Failed_Informative</source>
        <translation>Merging joins the converted files without converting them again, so they must match: the same kinds of streams, codecs, frame size, frame rate, sample rate and channels. Every converted file is still in the output folder.</translation>
    </message>
    <message>
        <source>Merge_Outputs_Kept</source>
        <translation>Every converted file is still in the output folder.</translation>
    </message>
    <message>
        <source>Merge_Streams_Video_Audio</source>
        <translation>picture and sound</translation>
    </message>
    <message>
        <source>Merge_Streams_Video</source>
        <translation>only a picture</translation>
    </message>
    <message>
        <source>Merge_Streams_Audio</source>
        <translation>only sound</translation>
    </message>
    <message>
        <source>Merge_Differ_Streams</source>
        <translation>“%1” holds %2, but “%3” holds %4. Merge only files that hold the same: all with picture and sound, or all with only one of them.</translation>
    </message>
    <message>
        <source>Merge_Differ_Video_Codec</source>
        <translation>The picture of “%1” is coded as %2, that of “%3” as %4. Choose one video codec in the settings and convert the files again.</translation>
    </message>
    <message>
        <source>Merge_Differ_Audio_Codec</source>
        <translation>The sound of “%1” is coded as %2, that of “%3” as %4. Choose one audio codec in the settings and convert the files again.</translation>
    </message>
    <message>
        <source>Merge_Differ_Frame_Size</source>
        <translation>“%1” is %2 pixels, “%3” %4. Choose one frame size in the settings and convert the files again.</translation>
    </message>
    <message>
        <source>Merge_Differ_Pixel_Format</source>
        <translation>The pictures of “%1” are stored as %2, those of “%3” as %4: their sources keep colour differently, which no setting changes. Merge such files in separate batches.</translation>
    </message>
    <message>
        <source>Merge_Differ_Shape</source>
        <translation>“%1” is shown at %2, “%3” at %4. Choose one frame size in the settings and convert the files again.</translation>
    </message>
    <message>
        <source>Merge_Differ_Colour</source>
        <translation>The colours of “%1” are told as %2, those of “%3” as %4: their sources describe colour differently, which no setting changes. Merge such files in separate batches.</translation>
    </message>
    <message>
        <source>Merge_Colour_HD</source>
        <translation>HD colours (BT.709)</translation>
    </message>
    <message>
        <source>Merge_Colour_SD_NTSC</source>
        <translation>SD colours of NTSC (BT.601)</translation>
    </message>
    <message>
        <source>Merge_Colour_SD_PAL</source>
        <translation>SD colours of PAL (BT.601)</translation>
    </message>
    <message>
        <source>Merge_Colour_UHD</source>
        <translation>UHD colours (BT.2020)</translation>
    </message>
    <message>
        <source>Merge_Colour_PQ</source>
        <translation>HDR brightness (PQ)</translation>
    </message>
    <message>
        <source>Merge_Colour_HLG</source>
        <translation>HDR brightness (HLG)</translation>
    </message>
    <message>
        <source>Merge_Colour_Limited</source>
        <translation>limited range (16 to 235)</translation>
    </message>
    <message>
        <source>Merge_Colour_Full</source>
        <translation>full range (0 to 255)</translation>
    </message>
    <message>
        <source>Merge_Differ_Frame_Rate</source>
        <translation>“%1” has %2 frames per second, “%3” %4. Choose one frame rate in the settings and convert the files again.</translation>
    </message>
    <message>
        <source>Merge_Differ_Sample_Rate</source>
        <translation>The sound of “%1” has a sample rate of %2 Hz, that of “%3” %4 Hz. Choose one sample rate in the settings and convert the files again.</translation>
    </message>
    <message>
        <source>Merge_Differ_Channels</source>
        <translation>The sound of “%1” has %2 channels, that of “%3” %4. Choose one number of channels in the settings and convert the files again.</translation>
    </message>
    <message>
        <source>Merge_Differ_Turn</source>
        <translation>“%1” is shown turned by %2 degrees, “%3” by %4 degrees. Files turned differently cannot be joined by copying: merge them in separate batches.</translation>
    </message>
    <message>
        <source>Merge_Differ_Video_Set_Up</source>
        <translation>The picture of “%1” was encoded as %2, that of “%3” as %4. Convert the files again with one preset and the same settings.</translation>
    </message>
    <message>
        <source>Merge_Differ_Audio_Set_Up</source>
        <translation>The sound of “%1” was encoded as %2, that of “%3” as %4. Convert the files again with one preset and the same settings.</translation>
    </message>
    <message>
        <source>Merge_Differ_Video_Set_Up_Unnamed</source>
        <translation>The picture of “%1” was encoded with other settings than that of “%2”. Convert the files again with one preset and the same settings.</translation>
    </message>
    <message>
        <source>Merge_Differ_Audio_Set_Up_Unnamed</source>
        <translation>The sound of “%1” was encoded with other settings than that of “%2”. Convert the files again with one preset and the same settings.</translation>
    </message>
    <message>
        <source>Fail_Disk_Full</source>
        <translation>The disk of the output folder is full. Make room or choose another output folder, then convert again.</translation>
    </message>
    <message>
        <source>Fail_Output_Folder</source>
        <translation>The output folder is gone or no file can be written to it. Choose another output folder.</translation>
    </message>
    <message>
        <source>Fail_Input_Missing</source>
        <translation>The file is no longer where it was added from: it was moved, renamed or deleted.</translation>
    </message>
    <message>
        <source>Fail_Input_Unreadable</source>
        <translation>The file cannot be read: it may not be opened, or reading it failed.</translation>
    </message>
    <message>
        <source>Fail_Input_Damaged</source>
        <translation>The file is damaged or is not a video or audio file the converter can read.</translation>
    </message>
    <message>
        <source>Fail_Target_Settings</source>
        <translation>The chosen target format cannot be made from this file. Check the codecs, frame size, frame rate and bit rates of the preset.</translation>
    </message>
    <message>
        <source>Fail_Edits</source>
        <translation>An edit of this file cannot be applied: its subtitle, watermark, crop, trim or rotation.</translation>
    </message>
    <message>
        <source>Fail_Clips_Differ</source>
        <translation>The parts cannot be joined without converting them again.</translation>
    </message>
    <message>
        <source>Fail_Cancelled</source>
        <translation>The conversion was cancelled.</translation>
    </message>
    <message>
        <source>Fail_Nothing_Left</source>
        <translation>Nothing of the file is left around the section cut out.</translation>
    </message>
    <message>
        <source>Fail_No_Sound</source>
        <translation>This file has no sound, and the chosen target format holds only sound. Choose a video format for this file.</translation>
    </message>
    <message>
        <source>Fail_Channels</source>
        <translation>The sound of this file has more channels than the converter can place (over 28), so they cannot be mixed down to the channels of the chosen format.</translation>
    </message>
    <message>
        <source>Fail_Output_Taken</source>
        <translation>A file, folder or link in the output folder already has the output's name. Rename or move it, or choose another output folder.</translation>
    </message>
    <message>
        <source>Fail_Path_Too_Long</source>
        <translation>The path of the file or of its output is longer than the system allows. Give the file a shorter name, or use folders with shorter paths.</translation>
    </message>
    <message>
        <source>Fail_Frame_Size</source>
        <translation>The picture of this file is too large for the chosen format to hold. Choose a smaller frame size or another format.</translation>
    </message>
    <message>
        <source>Fail_Short_Output</source>
        <translation>Only %1 s of the %2 s asked for could be written: the file ends early or is damaged. What was written is kept in the output folder.</translation>
    </message>
    <message>
        <source>Fail_Other</source>
        <translation>The conversion failed for a reason the converter cannot name more closely.</translation>
    </message>
    <message>
        <source>tool_subtitleItemTitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>End time:</translation>
    </message>
    <message>
        <source>Preference:</source>
        <translation>Preference:</translation>
    </message>
    <message>
        <source>Keep the selected section</source>
        <translation>Keep the selected section</translation>
    </message>
    <message>
        <source>Delete the selected section</source>
        <translation>Delete the selected section</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Original Size:</source>
        <translation>Original Size:</translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation>Crop Area Size:</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio</source>
        <translation>Keep Aspect Ratio</translation>
    </message>
    <message>
        <source>Position Of Crop Area:</source>
        <translation>Position Of Crop Area:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>watermark</source>
        <translation>watermark</translation>
    </message>
    <message>
        <source>Rotate will reset all other settings:  Crop, Effect, Wartermark and Subtitle</source>
        <translation>Rotating resets the crop, the watermark and the subtitle. Effects and picture adjustment stay.</translation>
    </message>
    <message>
        <source>音频暂无此功能</source>
        <translation>This tool needs a picture; this file has sound only.</translation>
    </message>
    <message>
        <source>Trim_Range_Invalid</source>
        <translation>The end time must lie after the start time. Nothing was changed.</translation>
    </message>
    <message>
        <source>Trim_Range_Empty</source>
        <translation>Cutting out this range would leave nothing of the file. Nothing was changed.</translation>
    </message>
    <message>
        <source>Trim_Range_Not_Kept</source>
        <translation>The end time of “%1” lay at or before its start time: its earlier range was kept, its other edits were stored.</translation>
    </message>
    <message>
        <source>Trim_Range_Empty_Not_Kept</source>
        <translation>Cutting out the range of “%1” would have left nothing of it: its earlier range was kept, its other edits were stored.</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Contrast:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Saturation:</translation>
    </message>
    <message>
        <source>Apply To All Videos</source>
        <translation>Apply To All Videos</translation>
    </message>
    <message>
        <source>Subtitle:</source>
        <translation>Subtitle:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>No subtitle</translation>
    </message>
    <message>
        <source>Load other subtitle</source>
        <translation>Load other subtitle</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>Set Font</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Please select the subtitle file</source>
        <translation>Please select the subtitle file</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Subtitle_File_Unreadable</source>
        <translation>The chosen file cannot be opened as subtitles. Nothing was changed.</translation>
    </message>
    <message>
        <source>Subtitle_Path_Too_Long</source>
        <translation>The file's path is too long to be used. Nothing was changed.</translation>
    </message>
</context>
</TS>
